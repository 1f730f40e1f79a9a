#include "capture/capture.h"

#include "capture/bitmap_image.h"
#include "platform/delay.h"
#include "platform/messages.h"
#include "ui/units.h"

#include <QPointer>

namespace {
// Long enough for the repaints that a new style, size or font causes.
constexpr int kSettleMilliseconds = 500;
} // namespace

QImage snapshotImage(QWidget* window)
{
    if (!window)
        return {};
    const QSize size = window->size();
    if (!bitmapFileSize(size.width(), size.height()))
        return {};
    // Rendered rather than grabbed from the screen: a grab has device pixels and
    // shows whatever covers the button. What the button leaves unpainted shows
    // its container's surface beneath, as on the screen.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(1);
    image.fill(window->palette().color(QPalette::Window));
    QWidget* container = window->isWindow() ? nullptr : window->parentWidget();
    if (container)
        container->render(&image, QPoint(), QRegion(window->geometry()), QWidget::DrawWindowBackground);
    window->render(&image, QPoint(), QRegion(),
                   container ? QWidget::DrawChildren : QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QByteArray snapshotWindow(QWidget* window)
{
    const QImage image = snapshotImage(window);
    return image.isNull() ? QByteArray() : bitmapFileImage(image);
}

std::array<QImage, kLooks.size()> photographLooks(QWidget* button)
{
    // The engine's tracker reads these messages as the pointer resting outside
    // (normal), a release over the button (hot) and a press (pressed).
    std::array<QImage, kLooks.size()> pictures;
    sendWindowMessage(button, WindowMessage::MouseMove, 0, 0);
    pictures[int(ButtonLook::Normal)] = snapshotImage(button);
    sendWindowMessage(button, WindowMessage::LeftButtonUp, 0, 0);
    pictures[int(ButtonLook::Hot)] = snapshotImage(button);
    sendWindowMessage(button, WindowMessage::LeftButtonDown, 0, 0);
    pictures[int(ButtonLook::Pressed)] = snapshotImage(button);
    setUnitDisabled(button, true);
    pictures[int(ButtonLook::Disabled)] = snapshotImage(button);
    setUnitDisabled(button, false);
    return pictures;
}

void takeStatePictures(Units& units)
{
    const auto pictures = photographLooks(units.按钮_示例);
    for (const LookRow& row : kLooks) {
        const QImage& picture = pictures[int(row.look)];
        (units.*row.pictureBox)->setPicture(picture.isNull() ? QByteArray() : bitmapFileImage(picture));
    }
    setUnitFocus(units.文件框1);
}

void CaptureStates(Units& units)
{
    // Handlers run during the wait, and the window may be closed meanwhile.
    const QPointer<QWidget> window = units.窗口;
    const bool hasWindow = window;
    const QPointer<Button> button = units.按钮_示例;
    if (!delayDispatching(kSettleMilliseconds))
        return; // the program is ending
    if (!button || (hasWindow && !window))
        return;
    takeStatePictures(units);
}

void OnRecapture(Units& units)
{
    CaptureStates(units);
}
