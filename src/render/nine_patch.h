#pragma once
// Android's nine-patch picture: the picture inside a one-pixel frame whose
// opaque black pixels mark the columns and rows that stretch (top and left
// edges) and where the content goes (bottom and right edges).

#include <QImage>
#include <QMargins>

// The framed picture, ARGB32; stretch and content are in the picture's own
// pixels, each leaving at least one pixel between its two sides. Null for a
// null picture.
QImage ninePatchImage(const QImage& picture, const QMargins& stretch, const QMargins& content);
