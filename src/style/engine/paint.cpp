#include "style/engine/paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOption>
#include <QtMath>
#include <cmath>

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

void blurAlpha(QImage& image, double sigma)
{
    if (!(sigma > 0) || image.isNull())
        return;
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(std::size_t(2 * radius + 1));
    float total = 0;
    for (int i = -radius; i <= radius; ++i) {
        const int at = i + radius;
        total += kernel[std::size_t(at)] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    }
    for (float& k : kernel)
        k /= total;
    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(std::size_t(w) * std::size_t(h));
    std::vector<float> pass(alpha.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = float(qAlpha(line[x]));
    }
    // Two passes of the one-dimensional kernel: across, then down.
    const auto run = [&](const std::vector<float>& from, std::vector<float>& to, int length, int lines, bool across) {
        for (int l = 0; l < lines; ++l)
            for (int i = 0; i < length; ++i) {
                float sum = 0;
                const int lo = std::max(0, i - radius);
                const int hi = std::min(length - 1, i + radius);
                for (int j = lo; j <= hi; ++j) {
                    const std::size_t at = across ? std::size_t(l) * std::size_t(w) + std::size_t(j)
                                                  : std::size_t(j) * std::size_t(w) + std::size_t(l);
                    const int tap = j - i + radius;
                    sum += from[at] * kernel[std::size_t(tap)];
                }
                const std::size_t at = across ? std::size_t(l) * std::size_t(w) + std::size_t(i)
                                              : std::size_t(i) * std::size_t(w) + std::size_t(l);
                to[at] = sum;
            }
    };
    run(alpha, pass, w, h, true);
    run(pass, alpha, h, w, false);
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
