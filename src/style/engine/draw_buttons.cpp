// Push buttons, tool buttons, and the indicators of check and radio boxes.

#include "paint.h"
#include "style.h"

#include <QPainter>
#include <QStyleOption>

namespace she {

LookState SheStyle::buttonState(const QStyleOption* option, const QWidget* widget) const
{
    const QStyle::State state = option->state;
    // Qt keeps the hover flag on a disabled button: enabled is asked first.
    if (!(state & State_Enabled))
        return LookState::Disabled;
    const std::optional<Tracked> tracked = widget ? tracker_->state(widget) : std::nullopt;
    if ((state & (State_Sunken | State_On)) || tracked == Tracked::Pressed)
        return LookState::Pressed;
    if (tracked ? *tracked == Tracked::Hover : bool(state & State_MouseOver))
        return LookState::Hover;
    if ((state & State_HasFocus) && ownFocus_[int(Kind::Button)])
        return LookState::Focus;
    return LookState::Normal;
}

void SheStyle::drawPushButtonLabel(const QStyleOption* option, QPainter* painter, LookState state) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const Look& chosen = look(Kind::Button, state);
    QRect area = button->rect.adjusted(2, 2, -2, -2).translated(chosen.textOffset);
    if (!button->icon.isNull()) {
        const QIcon::Mode mode = state == LookState::Disabled ? QIcon::Disabled : QIcon::Normal;
        const QPixmap icon = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatioF(), mode);
        const int textWidth = button->text.isEmpty() ? 0 : button->fontMetrics.horizontalAdvance(button->text) + 4;
        const int left = area.center().x() - (button->iconSize.width() + textWidth) / 2;
        const QRect at(left, area.center().y() - button->iconSize.height() / 2 + 1, button->iconSize.width(),
                       button->iconSize.height());
        painter->drawPixmap(at, icon);
        area.setLeft(at.right() + 4);
        if (!button->text.isEmpty())
            area.setWidth(textWidth);
    }
    painter->setPen(chosen.text);
    painter->drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
}

void SheStyle::drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round) const
{
    const bool on = option->state & (State_On | State_NoChange);
    const Kind kind = on ? Kind::Checked : Kind::Check;
    const LookState state = optionState(option, ownFocus_[int(kind)]);
    const Look& chosen = look(kind, state);
    const QRect box = option->rect;
    painter->setRenderHint(QPainter::Antialiasing);
    if (round) {
        painter->setPen(chosen.border.isValid() ? QPen(chosen.border, chosen.borderWidth) : QPen(Qt::NoPen));
        painter->setBrush(chosen.fill.type == Fill::Type::None ? QBrush() : fillBrush(chosen.fill, box));
        painter->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(chosen.mark);
            const qreal r = box.width() / 4.0;
            painter->drawEllipse(QRectF(box).center(), r, r);
        }
    } else {
        paintLook(painter, box, kind, state);
        const QRectF inside =
            QRectF(box).adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
        QPen pen(chosen.mark, std::max(1.5, box.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        if (option->state & State_NoChange) {
            painter->drawLine(QPointF(inside.left(), inside.center().y()),
                              QPointF(inside.right(), inside.center().y()));
        } else if (option->state & State_On) {
            const QPointF tick[] = {{inside.left(), inside.center().y()},
                                    {inside.left() + inside.width() * 0.38, inside.bottom()},
                                    {inside.right(), inside.top()}};
            painter->drawPolyline(tick, 3);
        }
    }
}

bool SheStyle::drawButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    paintLook(painter, option->rect, Kind::Button, buttonState(option, widget));
    return true;
}

bool SheStyle::drawToolButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    // Tool buttons that rise on hover stay flat until then.
    if (!(option->state & State_AutoRaise) || (option->state & (State_MouseOver | State_Sunken | State_On)))
        paintLook(painter, option->rect, Kind::Button, buttonState(option, nullptr));
    return true;
}

bool SheStyle::drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const LookState state = buttonState(option, widget);
    // A flat button shows its bevel only while it is being used.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool flat = button && (button->features & QStyleOptionButton::Flat);
    if (!flat || state == LookState::Hover || state == LookState::Pressed)
        paintLook(painter, option->rect, Kind::Button, state);
    drawPushButtonLabel(option, painter, state);
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange) && state != LookState::Disabled)
        drawFocusFallback(painter, option->rect, Kind::Button, look(Kind::Button, state).text);
    return true;
}

bool SheStyle::drawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    paintLook(painter, option->rect, Kind::Button, buttonState(option, widget));
    return true;
}

bool SheStyle::drawPushButtonText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    drawPushButtonLabel(option, painter, buttonState(option, widget));
    return true;
}

bool SheStyle::drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    drawCheckIndicator(option, painter, false);
    return true;
}

bool SheStyle::drawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    drawCheckIndicator(option, painter, true);
    return true;
}

bool SheStyle::drawFocusRect(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    // Shown whenever the widget has the focus, also when the program put it there.
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    const QColor behind =
        focus && focus->backgroundColor.isValid() ? focus->backgroundColor : option->palette.color(QPalette::Window);
    drawFocusLine(painter, option->rect, behind);
    return true;
}

} // namespace she
