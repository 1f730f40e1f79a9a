#include "platform/messages.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

void sendWindowMessage(QWidget* target, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!target)
        return;
    QEvent::Type type;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WindowMessage::MouseMove:
        type = QEvent::MouseMove;
        break;
    case WindowMessage::LeftButtonDown:
        type = QEvent::MouseButtonPress;
        button = Qt::LeftButton;
        break;
    case WindowMessage::LeftButtonUp:
        type = QEvent::MouseButtonRelease;
        button = Qt::LeftButton;
        break;
    default:
        return;
    }
    Qt::MouseButtons buttons;
    if (wParam & 0x01)
        buttons |= Qt::LeftButton;
    if (wParam & 0x02)
        buttons |= Qt::RightButton;
    if (wParam & 0x10)
        buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    if (wParam & 0x04)
        modifiers |= Qt::ShiftModifier;
    if (wParam & 0x08)
        modifiers |= Qt::ControlModifier;
    const QPointF local(std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF));
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, modifiers);
    // Qt hands a move without buttons only to widgets that track the mouse; a
    // sent message reaches its window whatever it tracks.
    const bool tracking = target->hasMouseTracking();
    const QPointer<QWidget> receiver = target;
    target->setMouseTracking(true);
    QCoreApplication::sendEvent(target, &event);
    if (receiver)
        receiver->setMouseTracking(tracking);
}
