#pragma once
// The images a style file embeds, base64 PNG text, decoded within the limits.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace she {

// Throws Refusal for an image too large, damaged or not a PNG image, or when
// the file's images together would hold more than pixelsLeft; takes its pixels
// from pixelsLeft.
QImage decodeImage(int line, const QString& name, const QByteArray& base64, qint64& pixelsLeft);

} // namespace she
