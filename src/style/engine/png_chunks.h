#pragma once
// The chunk structure of a PNG image, checked before any decoder sees it.

#include <QByteArray>

namespace she {

// Walks the chunks of a PNG image: each whole and with its checksum right,
// header first and end last. The decoder is given only images that pass, so a
// damaged one is refused here, quietly, rather than inside the decoder.
bool wholePng(const QByteArray& png);

} // namespace she
