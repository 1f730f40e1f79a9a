#include "style/engine/image_decoding.h"

#include "style/engine/model.h"
#include "style/engine/png_chunks.h"
#include "style/engine/refusal.h"

#include <QBuffer>
#include <QImageReader>

namespace she {

QImage decodeImage(int line, const QString& name, const QByteArray& base64, qint64& pixelsLeft)
{
    // The size is checked on the text before anything is decoded.
    if (base64.size() > (kMaxImageBytes + 2) / 3 * 4)
        refuse(line, QStringLiteral("image %1 is larger than %2 KiB").arg(shown(name)).arg(kMaxImageBytes / 1024));
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(line, QStringLiteral("image %1 is not base64 text").arg(shown(name)));
    QByteArray png = *decoded;
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        refuse(line, QStringLiteral("image %1 is not a PNG image").arg(shown(name)));
    if (!wholePng(png))
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        refuse(line, QStringLiteral("image %1 is larger than %2 x %2 pixels").arg(shown(name)).arg(kMaxImageSide));
    pixelsLeft -= qint64(size.width()) * size.height();
    if (pixelsLeft < 0)
        refuse(line, QStringLiteral("the images hold more than %1 pixels together").arg(kMaxTotalPixels));
    QImage image = reader.read();
    if (image.isNull())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace she
