#include "style/engine/tracker.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace she {

namespace {
constexpr const char* kTrackingSet = "tavrinelTrackingSet";

bool pointerOver(const QWidget* button)
{
    return button->isVisible() && button->rect().contains(button->mapFromGlobal(QCursor::pos()));
}
} // namespace

void ButtonTracker::track(QWidget* button)
{
    if (states_.contains(button))
        return;
    states_.insert(button, pointerOver(button) ? Tracked::Hover : Tracked::Normal);
    button->installEventFilter(this);
    // Qt drops moves without a mouse button before any widget filter sees them,
    // unless the widget tracks the mouse.
    if (!button->hasMouseTracking()) {
        button->setMouseTracking(true);
        button->setProperty(kTrackingSet, true);
    }
    connect(button, &QObject::destroyed, this, [this](QObject* gone) { states_.remove(gone); });
}

void ButtonTracker::untrack(QWidget* button)
{
    if (!states_.remove(button))
        return;
    button->removeEventFilter(this);
    if (button->property(kTrackingSet).toBool()) {
        button->setMouseTracking(false);
        button->setProperty(kTrackingSet, QVariant());
    }
    disconnect(button, &QObject::destroyed, this, nullptr);
}

std::optional<Tracked> ButtonTracker::state(const QWidget* button) const
{
    const auto at = states_.constFind(button);
    return at == states_.constEnd() ? std::nullopt : std::optional<Tracked>(*at);
}

void ButtonTracker::set(QWidget* button, Tracked state)
{
    Tracked& held = states_[button];
    if (held != state) {
        held = state;
        button->update();
    }
}

bool ButtonTracker::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QWidget*>(watched);
    if (!button || !states_.contains(button))
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Where the pointer really is decides, not where the event says it is.
        const bool over = pointerOver(button);
        const bool held = static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton;
        if (held && states_.value(button) == Tracked::Pressed)
            set(button, over ? Tracked::Pressed : Tracked::Normal);
        else
            set(button, over ? Tracked::Hover : Tracked::Normal);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            set(button, Tracked::Pressed);
        break;
    case QEvent::MouseButtonRelease:
        // A released button has the pointer over it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            set(button, Tracked::Hover);
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
        if (states_.value(button) != Tracked::Pressed)
            set(button, Tracked::Hover);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        set(button, Tracked::Normal);
        break;
    case QEvent::EnabledChange:
        if (button->isEnabled())
            set(button, pointerOver(button) ? Tracked::Hover : Tracked::Normal);
        break;
    default:
        break;
    }
    return false;
}

} // namespace she
