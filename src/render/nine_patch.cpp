#include "render/nine_patch.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {
constexpr QRgb kGuide = 0xff000000;

// The run of a guide between two margins; a side that would leave nothing keeps one pixel.
std::pair<int, int> runOf(int first, int second, int length)
{
    const int from = std::clamp(first, 0, std::max(length - 1, 0));
    const int to = std::clamp(length - second, from + 1, length);
    return {from, to};
}
} // namespace

QImage ninePatchImage(const QImage& picture, const QMargins& stretch, const QMargins& content)
{
    if (picture.isNull())
        return {};
    const int width = picture.width();
    const int height = picture.height();
    QImage framed(width + 2, height + 2, QImage::Format_ARGB32);
    if (framed.isNull())
        return {};
    framed.fill(Qt::transparent);
    {
        QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
        plain.setDevicePixelRatio(1);
        QPainter painter(&framed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(1, 1, plain);
    }
    const auto [stretchLeft, stretchRight] = runOf(stretch.left(), stretch.right(), width);
    const auto [stretchTop, stretchBottom] = runOf(stretch.top(), stretch.bottom(), height);
    const auto [contentLeft, contentRight] = runOf(content.left(), content.right(), width);
    const auto [contentTop, contentBottom] = runOf(content.top(), content.bottom(), height);
    for (int x = stretchLeft; x < stretchRight; ++x)
        framed.setPixel(x + 1, 0, kGuide);
    for (int x = contentLeft; x < contentRight; ++x)
        framed.setPixel(x + 1, height + 1, kGuide);
    for (int y = stretchTop; y < stretchBottom; ++y)
        framed.setPixel(0, y + 1, kGuide);
    for (int y = contentTop; y < contentBottom; ++y)
        framed.setPixel(width + 1, y + 1, kGuide);
    return framed;
}
