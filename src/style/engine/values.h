#pragma once
// The values of a style file's keys: numbers, colours, fills, section names.
// Each reader throws Refusal (style/engine/refusal.h) for a value it cannot take.

#include "style/engine/model.h"

#include <QString>
#include <optional>

namespace she {

// Saturates instead of overflowing: out-of-range numbers are clamped later anyway.
int number(int line, const QString& word, int low, int high);
// "kind" or "kind:state"; nothing for a kind or state this engine does not know.
std::optional<SectionName> sectionName(const QString& text);
// Reads the value into the key's field of the section.
void setKey(Section& section, const KeyRow& row, int line, const QString& value);

} // namespace she
