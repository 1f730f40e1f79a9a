#include "render/png_image.h"

#include <csetjmp>
#include <png.h>
#include <vector>

namespace {
void append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void noFlush(png_structp) {}

// Only plain values live here: libpng leaves by longjmp on a fault.
bool encode(png_structp png, png_infop info, const QImage& image, QByteArray* out, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, append, noFlush);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // QImage's ARGB32 is B, G, R, A in memory on this little-endian machine.
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}
} // namespace

QByteArray pngFileImage(const QImage& source)
{
    if (source.isNull())
        return {};
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the rows are handed over as B, G, R, A bytes");
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    std::vector<png_bytep> rows(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.constScanLine(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    out.reserve(qsizetype(image.sizeInBytes() / 4));
    const bool done = info && encode(png, info, image, &out, rows.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return done ? out : QByteArray();
}
