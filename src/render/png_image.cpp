#include "render/png_image.h"

#include <cstring>
#include <libdeflate.h>
#include <memory>

namespace {
struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// One deflate state per thread, kept for every picture it encodes.
libdeflate_compressor* compressor()
{
    thread_local const std::unique_ptr<libdeflate_compressor, CompressorFree> state(libdeflate_alloc_compressor(1));
    return state.get();
}

void putBigEndian(char* at, quint32 value)
{
    at[0] = char(value >> 24);
    at[1] = char(value >> 16);
    at[2] = char(value >> 8);
    at[3] = char(value);
}

// A chunk whose data is already in place after its length and type: the
// length, then the CRC over type and data. The chunks are written here because
// libdeflate compresses whole buffers and knows nothing of PNG.
void closeChunk(QByteArray& file, qsizetype start)
{
    const auto length = quint32(file.size() - start - 8);
    putBigEndian(file.data() + start, length);
    const quint32 crc = libdeflate_crc32(0, file.constData() + start + 4, std::size_t(length) + 4);
    char tail[4];
    putBigEndian(tail, crc);
    file.append(tail, 4);
}
} // namespace

QByteArray pngFileImage(const QImage& source)
{
    if (source.isNull() || !compressor())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    const auto width = std::size_t(image.width());
    const auto height = std::size_t(image.height());
    const std::size_t stride = 1 + 4 * width; // the filter byte (none), then R, G, B, A
    QByteArray raw(qsizetype(stride) * qsizetype(height), Qt::Uninitialized);
    for (std::size_t y = 0; y < height; ++y) {
        char* row = raw.data() + y * stride;
        row[0] = 0;
        std::memcpy(row + 1, image.constScanLine(int(y)), 4 * width);
    }
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor(), raw.size());

    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    QByteArray file;
    file.reserve(qsizetype(bound) + 8 + 25 + 12 + 12);
    file.append(kSignature, 8);

    qsizetype start = file.size();
    char header[8 + 13] = {0, 0, 0, 0, 'I', 'H', 'D', 'R'};
    putBigEndian(header + 8, quint32(width));
    putBigEndian(header + 12, quint32(height));
    header[16] = 8; // bits a channel
    header[17] = 6; // RGBA
    file.append(header, sizeof header);
    closeChunk(file, start);

    start = file.size();
    file.append("\0\0\0\0IDAT", 8);
    file.resize(start + 8 + qsizetype(bound));
    const std::size_t packed =
        libdeflate_zlib_compress(compressor(), raw.constData(), raw.size(), file.data() + start + 8, bound);
    if (packed == 0)
        return {};
    file.resize(start + 8 + qsizetype(packed));
    closeChunk(file, start);

    start = file.size();
    file.append("\0\0\0\0IEND", 8);
    closeChunk(file, start);
    return file;
}
