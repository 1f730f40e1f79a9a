#include "style/engine/paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace she {

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

namespace {
LookState lookOf(QStyle::State state, bool focusLook)
{
    if (!(state & QStyle::State_Enabled))
        return LookState::Disabled;
    if (state & QStyle::State_Sunken)
        return LookState::Pressed;
    if (state & QStyle::State_MouseOver)
        return LookState::Hover;
    if (focusLook && (state & QStyle::State_HasFocus))
        return LookState::Focus;
    return LookState::Normal;
}
} // namespace

LookState optionState(const QStyleOption* option, bool focusLook)
{
    return lookOf(option->state, focusLook);
}

LookState partState(const QStyleOptionComplex* option, QStyle::SubControl part, bool focusLook)
{
    // Pressed and hover belong to the active part only; the others stay normal.
    QStyle::State state = option->state;
    if (!(option->activeSubControls & part))
        state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    return lookOf(state, focusLook);
}

void drawArrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour)
{
    const int size = std::max(2, std::min(rect.width(), rect.height()) / 3);
    const QPointF c = QRectF(rect).center();
    QPolygonF triangle;
    switch (direction) {
    case Qt::UpArrow:
        triangle << QPointF(c.x() - size, c.y() + size / 2.0) << QPointF(c.x() + size, c.y() + size / 2.0)
                 << QPointF(c.x(), c.y() - size / 2.0);
        break;
    case Qt::DownArrow:
        triangle << QPointF(c.x() - size, c.y() - size / 2.0) << QPointF(c.x() + size, c.y() - size / 2.0)
                 << QPointF(c.x(), c.y() + size / 2.0);
        break;
    case Qt::LeftArrow:
        triangle << QPointF(c.x() + size / 2.0, c.y() - size) << QPointF(c.x() + size / 2.0, c.y() + size)
                 << QPointF(c.x() - size / 2.0, c.y());
        break;
    default:
        triangle << QPointF(c.x() - size / 2.0, c.y() - size) << QPointF(c.x() - size / 2.0, c.y() + size)
                 << QPointF(c.x() + size / 2.0, c.y());
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}

QBrush fillBrush(const Fill& fill, const QRectF& rect)
{
    if (fill.type == Fill::Type::Solid)
        return fill.stops.front().second;
    if (fill.type == Fill::Type::Angled) {
        // As CSS lays an angled gradient over a box: through its centre, just
        // long enough that the corners take the first and last colours.
        const double radians = qDegreesToRadians(fill.angle);
        const QPointF direction(std::sin(radians), -std::cos(radians));
        const double length = std::abs(rect.width() * direction.x()) + std::abs(rect.height() * direction.y());
        QLinearGradient gradient(rect.center() - direction * length / 2, rect.center() + direction * length / 2);
        for (const auto& [at, colour] : fill.stops)
            gradient.setColorAt(at, colour);
        return gradient;
    }
    QLinearGradient gradient(rect.topLeft(), fill.type == Fill::Type::Vertical ? rect.bottomLeft() : rect.topRight());
    for (const auto& [at, colour] : fill.stops)
        gradient.setColorAt(at, colour);
    return gradient;
}

QPainterPath roundedPath(const QRectF& rect, const Corners& radius)
{
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    const Corners r = fittedRadii(radius, rect.size());
    if (r[0] == r[1] && r[1] == r[2] && r[2] == r[3]) {
        path.addRoundedRect(rect, r[0], r[0]);
        return path;
    }
    const auto corner = [&](double x, double y, double size, double start) {
        if (size > 0)
            path.arcTo(QRectF(x, y, 2 * size, 2 * size), start, -90);
        else
            path.lineTo(x, y);
    };
    path.moveTo(rect.left() + r[0], rect.top());
    path.lineTo(rect.right() - r[1], rect.top());
    corner(r[1] > 0 ? rect.right() - 2 * r[1] : rect.right(), rect.top(), r[1], 90);
    path.lineTo(rect.right(), rect.bottom() - r[2]);
    corner(r[2] > 0 ? rect.right() - 2 * r[2] : rect.right(), r[2] > 0 ? rect.bottom() - 2 * r[2] : rect.bottom(), r[2],
           0);
    path.lineTo(rect.left() + r[3], rect.bottom());
    corner(rect.left(), r[3] > 0 ? rect.bottom() - 2 * r[3] : rect.bottom(), r[3], 270);
    path.lineTo(rect.left(), rect.top() + r[0]);
    corner(rect.left(), rect.top(), r[0], 180);
    path.closeSubpath();
    return path;
}

Corners grown(const Corners& radius, double by)
{
    Corners out = radius;
    for (double& r : out)
        r = r > 0 ? std::max(0.0, r + by) : 0.0;
    return out;
}

namespace {
// A box blur down the columns: each value becomes the mean of the `before`
// values above it, itself and the `after` ones below it, what lies beyond the
// edges counting as nothing. A whole row of running sums moves at once, so the
// work reads the image row by row.
void boxDown(const float* from, float* to, int w, int h, int before, int after, std::vector<float>& sums)
{
    const float share = 1.0F / float(before + after + 1);
    sums.assign(std::size_t(w), 0.0F);
    float* sum = sums.data();
    for (int i = 0; i < std::min(after, h); ++i) {
        const float* in = from + std::size_t(i) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            sum[x] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        if (y + after < h) {
            const float* in = from + std::size_t(y + after) * std::size_t(w);
            for (int x = 0; x < w; ++x)
                sum[x] += in[x];
        }
        if (y - before - 1 >= 0) {
            const float* in = from + std::size_t(y - before - 1) * std::size_t(w);
            for (int x = 0; x < w; ++x)
                sum[x] -= in[x];
        }
        float* out = to + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = std::max(0.0F, sum[x]) * share;
    }
}

// The image of w x h values turned into one of h x w, a tile at a time.
void transpose(const float* from, float* to, int w, int h)
{
    constexpr int kTile = 32;
    for (int y0 = 0; y0 < h; y0 += kTile)
        for (int x0 = 0; x0 < w; x0 += kTile)
            for (int y = y0; y < std::min(h, y0 + kTile); ++y)
                for (int x = x0; x < std::min(w, x0 + kTile); ++x)
                    to[std::size_t(x) * std::size_t(h) + std::size_t(y)] =
                        from[std::size_t(y) * std::size_t(w) + std::size_t(x)];
}

// Three box blurs in each direction, the approximation of a Gaussian that the
// filter effects of CSS and SVG give for a standard deviation of two or more:
// boxes of d = floor(sigma * 3 * sqrt(2 * pi) / 4 + 0.5) pixels, and for an even
// d two of them shifted half a pixel each way and a third one pixel wider.
void tripleBox(std::vector<float>& alpha, std::vector<float>& pass, int w, int h, double sigma)
{
    const int d = int(std::floor(sigma * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
    using Box = std::pair<int, int>;
    const std::array<Box, 3> boxes = d % 2 == 1
                                         ? std::array<Box, 3>{{{d / 2, d / 2}, {d / 2, d / 2}, {d / 2, d / 2}}}
                                         : std::array<Box, 3>{{{d / 2, d / 2 - 1}, {d / 2 - 1, d / 2}, {d / 2, d / 2}}};
    // Down the columns, then, turned, down what were the rows.
    std::vector<float> sums;
    for (const auto& [before, after] : boxes) {
        boxDown(alpha.data(), pass.data(), w, h, before, after, sums);
        alpha.swap(pass);
    }
    transpose(alpha.data(), pass.data(), w, h);
    alpha.swap(pass);
    for (const auto& [before, after] : boxes) {
        boxDown(alpha.data(), pass.data(), h, w, before, after, sums);
        alpha.swap(pass);
    }
    transpose(alpha.data(), pass.data(), h, w);
    alpha.swap(pass);
}

// One line of the Gaussian: out[x] is the sum of in[x + t] * kernel[t] over
// the taps, in their order, `in` holding the line with radius zeros each side.
// A shadow's mask is one value along most of a line (nothing outside the shape,
// all of it inside, one level along a straight edge), and a window wholly
// inside such a run gives the sum the window before gave, so that sum is kept
// rather than worked out again: the very same value, for a fraction of the work.
void gaussianLine(const float* in, float* out, int w, const std::vector<float>& kernel, std::vector<int>& runEnd)
{
    const int taps = int(kernel.size());
    const int n = w + taps - 1;
    runEnd.resize(std::size_t(n));
    runEnd[std::size_t(n - 1)] = n - 1;
    for (int i = n - 2; i >= 0; --i)
        runEnd[std::size_t(i)] = in[i] == in[i + 1] ? runEnd[std::size_t(i) + 1] : i;
    bool kept = false;
    float keptValue = 0;
    float keptSum = 0;
    for (int x = 0; x < w; ++x) {
        const bool even = runEnd[std::size_t(x)] >= x + taps - 1;
        if (even && kept && in[x] == keptValue) {
            out[x] = keptSum;
            continue;
        }
        float sum = 0;
        for (int t = 0; t < taps; ++t)
            sum += in[x + t] * kernel[std::size_t(t)];
        out[x] = sum;
        if (even) {
            kept = true;
            keptValue = in[x];
            keptSum = sum;
        }
    }
}

// The Gaussian itself, for the narrow blurs boxes would not follow: across each
// row, then, turned, across what were the columns.
void gaussian(std::vector<float>& alpha, std::vector<float>& pass, int w, int h, double sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(std::size_t(2 * radius + 1));
    float total = 0;
    for (int i = -radius; i <= radius; ++i) {
        const int at = i + radius;
        total += kernel[std::size_t(at)] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    }
    for (float& k : kernel)
        k /= total;
    std::vector<float> padded;
    std::vector<int> runEnd;
    const auto across = [&](const float* from, float* to, int width, int lines) {
        // A line with nothing on either side, so that every tap reaches a value.
        padded.assign(std::size_t(width) + std::size_t(2 * radius), 0.0F);
        for (int y = 0; y < lines; ++y) {
            std::copy_n(from + std::size_t(y) * std::size_t(width), width, padded.data() + radius);
            gaussianLine(padded.data(), to + std::size_t(y) * std::size_t(width), width, kernel, runEnd);
        }
    };
    across(alpha.data(), pass.data(), w, h);
    transpose(pass.data(), alpha.data(), w, h);
    across(alpha.data(), pass.data(), h, w);
    transpose(pass.data(), alpha.data(), h, w);
}
} // namespace

void blurAlpha(QImage& image, double sigma)
{
    if (!(sigma > 0) || image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(std::size_t(w) * std::size_t(h));
    std::vector<float> pass(alpha.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = float(qAlpha(line[x]));
    }
    if (sigma >= 2)
        tripleBox(alpha, pass, w, h, sigma);
    else
        gaussian(alpha, pass, w, h, sigma);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)])), 0, 255);
            line[x] = qRgba(0, 0, 0, a);
        }
    }
}

int shadowPadding(const Shadow& shadow, qreal ratio)
{
    // Blur is CSS's: a Gaussian of half the blur length as its standard
    // deviation, which reaches three deviations; the three box blurs that
    // stand for the wider ones reach no further.
    return int(std::ceil(3 * (shadow.blur / 2 * ratio))) + 1;
}

QImage drawShadowLayer(const ShadowLayer& layer)
{
    const Shadow& shadow = layer.shadow;
    const QRect& rect = layer.rect;
    const qreal ratio = layer.ratio;
    const int pad = shadowPadding(shadow, ratio);
    QImage image((QSizeF(rect.size()) * ratio).toSize() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter into(&image);
    into.setRenderHint(QPainter::Antialiasing);
    into.translate(pad, pad);
    into.scale(ratio, ratio);
    into.translate(-QPointF(rect.topLeft()));
    const double s = shadow.spread;
    const QRectF& box = layer.box;
    const QRectF cast = shadow.inset ? box.adjusted(s, s, -s, -s) : box.adjusted(-s, -s, s, s);
    const QPainterPath castPath = roundedPath(cast.translated(shadow.x, shadow.y), layer.castRadius);
    // Outside a path, as one path: the rectangle around it and the path itself, filled odd-even.
    const auto outside = [&](const QPainterPath& path, double margin) {
        QPainterPath around;
        around.setFillRule(Qt::OddEvenFill);
        around.addRect(QRectF(rect).adjusted(-margin, -margin, margin, margin));
        around.addPath(path);
        return around;
    };
    // What lies outside the hole casts an inner shadow inward.
    into.fillPath(shadow.inset ? outside(castPath, pad + std::abs(shadow.x) + std::abs(shadow.y)) : castPath,
                  Qt::black);
    into.end();
    const double sigma = shadow.blur / 2 * ratio;
    if (sigma > 0)
        blurAlpha(image, sigma);
    into.begin(&image);
    into.setRenderHint(QPainter::Antialiasing);
    into.setCompositionMode(QPainter::CompositionMode_SourceIn);
    into.fillRect(image.rect(), shadow.colour);
    into.translate(pad, pad);
    into.scale(ratio, ratio);
    into.translate(-QPointF(rect.topLeft()));
    // An outer shadow shows only outside the shape, an inner one only inside it.
    const QPainterPath shape = roundedPath(box, layer.shapeRadius);
    into.setCompositionMode(QPainter::CompositionMode_Clear);
    into.fillPath(shadow.inset ? outside(shape, pad) : shape, Qt::black);
    into.end();
    return image;
}

namespace {
// Pixels of the straight stretch kept before and after the one a cut repeats.
constexpr int kSettle = 4;

// A cut along one side of length `length`: the corners of the shapes reach
// `near` into it from its start and begin `far` before its end (logical
// pixels). The cut pixel lies where every pixel the blur adds up for it, and
// every pixel a running sum of the box blur lets go on the way, falls on the
// straight part of the edges, a few pixels on, so that such a sum has settled.
LayerCut cutAlong(int length, double near, double far, qreal ratio, int pad)
{
    // Past the layer's own edges the blur sees nothing: they count as corners.
    near = std::max(near, -pad / ratio);
    far = std::max(far, -pad / ratio);
    const int first = int(std::ceil(pad + near * ratio)) + 2 + pad;
    const int at = first + kSettle;
    const auto last = [&](int side) { return int(std::floor(pad + (side - far) * ratio)) - 2 - pad; };
    int side = std::max(1, int(std::floor((at + kSettle + 2) / ratio + far)) - 2);
    while (side < length && last(side) < at + kSettle)
        ++side;
    if (side >= length)
        return {};
    return {at, int(std::lround((length - side) * ratio)), length - side};
}
} // namespace

std::array<LayerCut, 2> shadowCuts(const ShadowLayer& layer)
{
    const Shadow& shadow = layer.shadow;
    const double s = shadow.spread;
    const QRectF& box = layer.box;
    const QRectF cast =
        (shadow.inset ? box.adjusted(s, s, -s, -s) : box.adjusted(-s, -s, s, s)).translated(shadow.x, shadow.y);
    if (box.isEmpty() || cast.isEmpty())
        return {};
    // Moved by whole device pixels, a shape's edges fill alike only where they
    // lie on whole device pixels to begin with: at a scale of a fraction, or
    // cast half a pixel off, a corner may fill a little differently, and such
    // a layer is drawn in full.
    const auto whole = [&](double v) { return std::abs(v * layer.ratio - std::round(v * layer.ratio)) < 1e-9; };
    if (!whole(1) || !whole(shadow.x) || !whole(shadow.y) || !whole(shadow.spread))
        return {};
    const Corners c = fittedRadii(layer.castRadius, cast.size());
    const Corners r = fittedRadii(layer.shapeRadius, box.size());
    const QRectF rect(layer.rect);
    const int pad = shadowPadding(shadow, layer.ratio);
    const double left = std::max(cast.left() + std::max(c[0], c[3]), box.left() + std::max(r[0], r[3]));
    const double right = std::min(cast.right() - std::max(c[1], c[2]), box.right() - std::max(r[1], r[2]));
    const double top = std::max(cast.top() + std::max(c[0], c[1]), box.top() + std::max(r[0], r[1]));
    const double bottom = std::min(cast.bottom() - std::max(c[3], c[2]), box.bottom() - std::max(r[3], r[2]));
    return {cutAlong(layer.rect.width(), left - rect.left(), rect.right() - right, layer.ratio, pad),
            cutAlong(layer.rect.height(), top - rect.top(), rect.bottom() - bottom, layer.ratio, pad)};
}

ShadowLayer shortened(const ShadowLayer& layer, const std::array<LayerCut, 2>& cuts)
{
    ShadowLayer out = layer;
    const QPoint origin = layer.rect.topLeft();
    out.rect = QRect(0, 0, layer.rect.width() - cuts[0].shorter, layer.rect.height() - cuts[1].shorter);
    out.box = layer.box.translated(-origin).adjusted(0, 0, -cuts[0].shorter, -cuts[1].shorter);
    return out;
}

QImage stretchedLayer(const QImage& shorter, const std::array<LayerCut, 2>& cuts)
{
    const LayerCut& x = cuts[0];
    const LayerCut& y = cuts[1];
    // Where a platform keeps its pictures in a format of its own, the layer is turned back into this one.
    const QImage source = shorter.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(source.width() + x.extra, source.height() + y.extra, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull() || source.isNull())
        return {};
    const int width = source.width();
    for (int row = 0; row < out.height(); ++row) {
        const int from = row <= y.at ? row : std::max(y.at, row - y.extra);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(from));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        if (x.extra == 0) {
            std::copy_n(in, width, line);
            continue;
        }
        std::copy_n(in, x.at + 1, line);
        std::fill_n(line + x.at + 1, x.extra, in[x.at]);
        std::copy(in + x.at + 1, in + width, line + x.at + 1 + x.extra);
    }
    return out;
}

QMargins fitMargins(QMargins m, const QSize& size)
{
    if (m.left() + m.right() > size.width()) {
        const int total = m.left() + m.right();
        m.setLeft(m.left() * size.width() / total);
        m.setRight(size.width() - m.left());
    }
    if (m.top() + m.bottom() > size.height()) {
        const int total = m.top() + m.bottom();
        m.setTop(m.top() * size.height() / total);
        m.setBottom(size.height() - m.top());
    }
    return m;
}

QColor visibleOn(const QColor& behind, std::initializer_list<QColor> choices, double ratio)
{
    if (!behind.isValid())
        return choices.size() ? *choices.begin() : QColor(Qt::black);
    for (const QColor& choice : choices)
        if (choice.isValid() && contrastRatio(choice, behind) >= ratio)
            return choice;
    return contrastRatio(Qt::black, behind) >= contrastRatio(Qt::white, behind) ? QColor(Qt::black) : QColor(Qt::white);
}

LookState enabledState(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled ? LookState::Normal : LookState::Disabled;
}

} // namespace she
