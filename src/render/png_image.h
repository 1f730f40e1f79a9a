#pragma once
// The PNG file image of a picture: 32-bit RGBA, 8 bits a channel.

#include <QByteArray>
#include <QImage>

// Empty when the image is null or cannot be encoded. Written through libpng with
// no row filter and the fastest deflate level: a batch spends most of its
// time here, and Qt's writer tries every filter on every row.
QByteArray pngFileImage(const QImage& image);
