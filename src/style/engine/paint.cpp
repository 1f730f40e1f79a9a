#include "style/engine/paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOption>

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
    QLinearGradient gradient(rect.topLeft(), fill.type == Fill::Type::Vertical ? rect.bottomLeft() : rect.topRight());
    for (const auto& [at, colour] : fill.stops)
        gradient.setColorAt(at, colour);
    return gradient;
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
