#pragma once
// Reads a style file (".SHE", a version, then sections of "key = value" lines
// and embedded PNG images; docs/style-format.md) into the style model. Pure
// code over bytes: safe on any input, whatever its size or content.

#include "model.h"

#include <QByteArrayView>
#include <optional>

namespace she {

struct ParseResult {
    std::optional<StyleModel> model; // set when the bytes are a style
    QString error;                   // otherwise why not, in one line
};

ParseResult parseStyle(QByteArrayView bytes);

} // namespace she
