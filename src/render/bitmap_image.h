#pragma once
// The state picture: a complete uncompressed 24-bit bitmap file image.

#include "platform/limits.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

inline constexpr int kBitmapHeaderBytes = 54;

// Bytes of one pixel row, padded to a multiple of 4.
std::int64_t bitmapStride(int width);
// The length of the file image of a width × height picture, or nothing when
// either is not positive or the image would exceed kMaxImageBytes.
std::optional<std::int64_t> bitmapFileSize(int width, int height);
// The file image of the picture, rows bottom-up; empty when bitmapFileSize refuses it.
QByteArray bitmapFileImage(const QImage& image);
