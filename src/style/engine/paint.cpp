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
