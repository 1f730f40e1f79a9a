#pragma once
// Helpers of the style tests: the shipped styles and the four button states
// driven the way the state capture drives them.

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

inline QImage renderWidget(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(widget->palette().color(QPalette::Window));
    widget->render(&image);
    return image;
}

inline void sendMouse(QWidget* button, QEvent::Type type, Qt::MouseButton which)
{
    QMouseEvent event(type, QPointF(0, 0), button->mapToGlobal(QPointF(0, 0)), which, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &event);
}

// Normal, hot, pressed and disabled, as the capture takes them: no event is
// dispatched between the steps.
inline std::array<QImage, 4> captureButton(QPushButton* button)
{
    std::array<QImage, 4> states;
    sendMouse(button, QEvent::MouseMove, Qt::NoButton);
    states[0] = renderWidget(button);
    sendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    states[1] = renderWidget(button);
    sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    states[2] = renderWidget(button);
    button->setEnabled(false);
    states[3] = renderWidget(button);
    button->setEnabled(true);
    return states;
}

// The same states drawn by the style from an option alone.
inline QImage drawButtonFromOption(QPushButton* button, QStyle::State state)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.state = state;
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(button->palette().color(QPalette::Window));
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
