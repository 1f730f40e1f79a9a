#pragma once
// The style checker: every fault of a style file that makes the engine refuse
// it, and what is likely a slip (an unknown or misspelt name, a key given twice
// or without effect, a text too faint on its fill), with the line and column.

#include "style/engine/parser.h"

#include <vector>

namespace she {

// Ordered by line and column; empty when the file is clean.
std::vector<Diagnostic> checkStyle(QByteArrayView bytes);

// The compiler form editors jump to: "FILE:LINE:COLUMN: error: MESSAGE".
QString diagnosticLine(const QString& file, const Diagnostic& diagnostic);

// The least contrast of a text on its background that the checker lets pass.
inline constexpr double kLeastTextContrast = 3.0;

} // namespace she
