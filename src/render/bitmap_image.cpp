#include "render/bitmap_image.h"

#include <new>

namespace {

void put16(char* at, std::uint16_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void put32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::int64_t bitmapStride(int width)
{
    return ((24 * std::int64_t(width) + 31) / 32) * 4;
}

std::optional<std::int64_t> bitmapFileSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const std::int64_t size = kBitmapHeaderBytes + bitmapStride(width) * height;
    if (size > kMaxImageBytes)
        return std::nullopt;
    return size;
}

// Written field by field: the exported files must hold exactly this layout,
// which no image writer promises.
QByteArray bitmapFileImage(const QImage& source)
{
    const std::optional<std::int64_t> size = bitmapFileSize(source.width(), source.height());
    if (!size)
        return {};
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int width = image.width();
    const int height = image.height();
    const std::int64_t stride = bitmapStride(width);
    const auto pixelBytes = std::uint32_t(stride * height);

    QByteArray bytes;
    try {
        bytes = QByteArray(qsizetype(*size), '\0');
    } catch (const std::bad_alloc&) {
        return {};
    }
    char* out = bytes.data();
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, std::uint32_t(*size));
    put32(out + 10, kBitmapHeaderBytes);
    put32(out + 14, 40);
    put32(out + 18, std::uint32_t(width));
    put32(out + 22, std::uint32_t(height));
    put16(out + 26, 1);
    put16(out + 28, 24);
    put32(out + 34, pixelBytes);
    // Compression, resolutions and colour counts stay 0, as do the row padding bytes.

    char* row = out + kBitmapHeaderBytes;
    for (int y = height - 1; y >= 0; --y, row += stride) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* at = row;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            *at++ = char(qBlue(pixel));
            *at++ = char(qGreen(pixel));
            *at++ = char(qRed(pixel));
        }
    }
    return bytes;
}
