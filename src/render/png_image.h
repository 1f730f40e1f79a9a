#pragma once
// The PNG file image of a picture: 32-bit RGBA, 8 bits a channel.

#include <QByteArray>
#include <QImage>

// Empty when the image is null or cannot be encoded. No row filter and
// libdeflate's fastest level, whole rows at once: a batch spends most of its
// time here, and a general writer tries every filter on every row.
QByteArray pngFileImage(const QImage& image);
