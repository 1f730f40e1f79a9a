#include "style/engine/png_chunks.h"

#include <cstring>

namespace she {

namespace {

quint32 crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

quint32 bigEndian(const char* at)
{
    return quint32(quint8(at[0])) << 24 | quint32(quint8(at[1])) << 16 | quint32(quint8(at[2])) << 8 | quint8(at[3]);
}

} // namespace

bool wholePng(const QByteArray& png)
{
    qsizetype at = 8;
    bool first = true;
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return false;
        const char* type = png.constData() + at + 4;
        if (crc32(type, 4 + qsizetype(length)) != bigEndian(type + 4 + length))
            return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0)
            return false;
        first = false;
        at += 12 + qsizetype(length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
    }
    return false;
}

} // namespace she
