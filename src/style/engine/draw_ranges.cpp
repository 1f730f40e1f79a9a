// Sliders and scroll bars.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <QPainter>
#include <QStyleOption>
#include <optional>

namespace she {

bool SheStyle::drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return false;
    const QRect groove = proxy()->subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const bool enabled = option->state & State_Enabled;
    constexpr int kThickness = 6;
    if (slider->subControls & SC_SliderGroove) {
        const QRect bar =
            horizontal ? QRect(groove.left(), handle.center().y() - kThickness / 2 + 1, groove.width(), kThickness)
                       : QRect(handle.center().x() - kThickness / 2 + 1, groove.top(), kThickness, groove.height());
        paintLook(painter, bar, Kind::Groove, enabled ? LookState::Normal : LookState::Disabled);
    }
    if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks &&
        slider->maximum > slider->minimum) {
        painter->setPen(look(Kind::Groove, enabled ? LookState::Normal : LookState::Disabled).mark);
        const int length = horizontal ? handle.width() : handle.height();
        const int span = (horizontal ? groove.width() : groove.height()) - length;
        const qint64 range = qint64(slider->maximum) - slider->minimum;
        qint64 interval = slider->tickInterval > 0 ? slider->tickInterval : std::max(1, slider->pageStep);
        interval = std::max<qint64>(interval, range / 1000 + 1);
        std::optional<int> last;
        for (qint64 v = slider->minimum; v <= slider->maximum; v += interval) {
            const int at = sliderPositionFromValue(slider->minimum, slider->maximum, int(v), span, slider->upsideDown) +
                           length / 2 + (horizontal ? groove.left() : groove.top());
            // Ticks closer than a few pixels would run together into a bar.
            if (last && at - *last < 4 && v != slider->maximum)
                continue;
            last = at;
            if (horizontal) {
                if (slider->tickPosition & QSlider::TicksBelow)
                    painter->drawLine(at, handle.bottom() + 2, at,
                                      std::min(option->rect.bottom(), handle.bottom() + 4));
                if (slider->tickPosition & QSlider::TicksAbove)
                    painter->drawLine(at, std::max(option->rect.top(), handle.top() - 4), at, handle.top() - 2);
            } else {
                if (slider->tickPosition & QSlider::TicksRight)
                    painter->drawLine(handle.right() + 2, at, std::min(option->rect.right(), handle.right() + 4), at);
                if (slider->tickPosition & QSlider::TicksLeft)
                    painter->drawLine(std::max(option->rect.left(), handle.left() - 4), at, handle.left() - 2, at);
            }
        }
    }
    if (slider->subControls & SC_SliderHandle)
        paintLook(painter, handle, Kind::Handle, partState(option, SC_SliderHandle, ownFocus_[int(Kind::Handle)]));
    if ((option->state & State_HasFocus) && enabled)
        drawFocusLine(painter, option->rect, option->palette.color(QPalette::Window));
    return true;
}

bool SheStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return false;
    const bool enabled = option->state & State_Enabled;
    paintLook(painter, option->rect, Kind::ScrollBar, enabled ? LookState::Normal : LookState::Disabled);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        Qt::ArrowType arrow;
    } lines[] = {{SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow},
                 {SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow}};
    for (const auto& line : lines) {
        if (!(bar->subControls & line.part))
            continue;
        const QRect rect = proxy()->subControlRect(CC_ScrollBar, bar, line.part, widget);
        const LookState state = partState(option, line.part, false);
        paintLook(painter, rect, Kind::ScrollHandle, state);
        drawArrow(painter, rect, line.arrow, look(Kind::ScrollHandle, state).mark);
    }
    if ((bar->subControls & SC_ScrollBarSlider) && bar->maximum > bar->minimum) {
        const QRect rect = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        paintLook(painter, rect, Kind::ScrollHandle, partState(option, SC_ScrollBarSlider, false));
    }
    return true;
}

} // namespace she
