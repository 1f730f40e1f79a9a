#pragma once
// Conversions between edit box texts and 32-bit integers.

#include <QString>
#include <cstdint>

// Leading white space, one sign and decimal digits, full-width forms counted as
// their narrow ones; digits wrap around in 32 bits and no digits give 0.
std::int32_t TextToInteger(const QString& text);
// The plain decimal numeral, "-" before a negative value.
QString IntegerToText(std::int32_t value);
