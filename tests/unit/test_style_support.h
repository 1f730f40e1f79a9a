#pragma once
// Helpers of the style tests: the shipped styles and the four button states
// driven the way the state capture drives them.

#include "capture/capture.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <array>

inline QStringList shippedStyles()
{
    QStringList paths;
    const QDir folder(shippedStyleFolder());
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

// What shows through where a widget paints nothing: its container's surface
// beneath it, as on the screen and in the capture.
inline QImage backdrop(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(widget->palette().color(QPalette::Window));
    if (QWidget* container = widget->isWindow() ? nullptr : widget->parentWidget())
        container->render(&image, QPoint(), QRegion(widget->geometry()), QWidget::DrawWindowBackground);
    return image;
}

// A widget as the capture photographs it.
inline QImage renderWidget(QWidget* widget)
{
    return snapshotImage(widget).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline void sendMouse(QWidget* button, QEvent::Type type, Qt::MouseButton which)
{
    QMouseEvent event(type, QPointF(0, 0), button->mapToGlobal(QPointF(0, 0)), which, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &event);
}

// Normal, hot, pressed and disabled, as the capture takes them.
inline std::array<QImage, 4> captureButton(Button* button)
{
    std::array<QImage, 4> states = photographLooks(button);
    for (QImage& state : states)
        state = state.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return states;
}

// The same states drawn by the style from an option alone.
inline QImage drawButtonFromOption(QPushButton* button, QStyle::State state)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.state = state;
    QImage image = backdrop(button);
    QPainter painter(&image);
    painter.setFont(button->font());
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
    return image;
}

inline const std::array<QStyle::State, 4> kOptionStates{
    QStyle::State_Enabled | QStyle::State_Raised,
    QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver,
    QStyle::State_Enabled | QStyle::State_Sunken,
    QStyle::State_None,
};
