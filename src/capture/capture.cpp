#include "capture/capture.h"

#include "platform/delay.h"
#include "platform/messages.h"
#include "render/bitmap_image.h"
#include "render/button_render.h"
#include "ui/look_units.h"
#include "ui/units.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace {
// Long enough for the repaints that a new style, size or font causes.
constexpr int kSettleMilliseconds = 500;
} // namespace

namespace {
// What lies behind the widget, as the screen shows it: its container's surface
// within the widget's rectangle. Null when no picture of that size can be taken.
QImage backdropOf(QWidget* window)
{
    const QSize size = window->size();
    if (!bitmapFileSize(size.width(), size.height()))
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(1);
    image.fill(window->palette().color(QPalette::Window));
    if (QWidget* container = window->isWindow() ? nullptr : window->parentWidget())
        container->render(&image, QPoint(), QRegion(window->geometry()), QWidget::DrawWindowBackground);
    return image;
}

ButtonPicture pictureOf(const Button* button, ButtonLook look)
{
    return {.style = button->style(),
            .caption = button->caption(),
            .font = button->font(),
            .size = button->size(),
            .look = look,
            .scale = 1,
            .background = std::nullopt};
}

std::array<QImage, kBasicLookCount>& transparentPictures()
{
    static std::array<QImage, kBasicLookCount> pictures;
    return pictures;
}

// What the pictures show of the button: what its size, caption and font were.
struct Pictured {
    QSize size;
    QString caption;
    QFont font;
    friend bool operator==(const Pictured&, const Pictured&) = default;
};

Pictured picturedOf(const Button* button)
{
    return {button->size(), button->caption(), button->font()};
}

std::optional<Pictured>& lastPictured()
{
    static std::optional<Pictured> pictured;
    return pictured;
}

void showOutOfDate(Units& units, bool outOfDate)
{
    bool marked = false;
    for (const LookUnits& row : kLookUnits) {
        PicBox* box = units.*row.pictureBox;
        const bool mark = outOfDate && box->hasImage();
        box->setOutOfDate(mark ? QCoreApplication::translate("capture", "已过时") : QString());
        box->setAccessibleDescription(
            mark ? QCoreApplication::translate("capture", "已过时：按钮的大小、文字或字体改了，请按“生成图片”")
                 : QString());
        marked = marked || mark;
    }
    units.按钮3->setDefault(marked);
}
} // namespace

QImage snapshotImage(QWidget* window)
{
    if (!window)
        return {};
    // Rendered rather than grabbed from the screen: a grab has device pixels and
    // shows whatever covers the button. What the button leaves unpainted shows
    // its container's surface beneath, as on the screen.
    QImage image = backdropOf(window);
    if (image.isNull())
        return {};
    const bool contained = !window->isWindow() && window->parentWidget();
    window->render(&image, QPoint(), QRegion(),
                   contained ? QWidget::DrawChildren : QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QByteArray snapshotWindow(QWidget* window)
{
    const QImage image = snapshotImage(window);
    return image.isNull() ? QByteArray() : bitmapFileImage(image);
}

namespace {
// A look of the button drawn by the render core over what lies behind it.
QImage lookOf(Button* button, ButtonLook look)
{
    QImage image = backdropOf(button);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    paintButton(&painter, pictureOf(button, look));
    painter.end();
    return image;
}
} // namespace

std::array<QImage, kBasicLookCount> photographLooks(Button* button)
{
    // Each picture comes from the render core, which draws the look as it is
    // wherever the pointer or the focus is. The button is still sent the
    // messages of each look, which the engine's tracker reads as the pointer
    // resting outside (normal), a release over it (hot) and a press (pressed);
    // the tracker is left where that sequence leaves it.
    std::array<QImage, kBasicLookCount> pictures;
    sendWindowMessage(button, WindowMessage::MouseMove, 0, 0);
    pictures[int(ButtonLook::Normal)] = lookOf(button, ButtonLook::Normal);
    sendWindowMessage(button, WindowMessage::LeftButtonUp, 0, 0);
    pictures[int(ButtonLook::Hot)] = lookOf(button, ButtonLook::Hot);
    sendWindowMessage(button, WindowMessage::LeftButtonDown, 0, 0);
    pictures[int(ButtonLook::Pressed)] = lookOf(button, ButtonLook::Pressed);
    setUnitDisabled(button, true);
    pictures[int(ButtonLook::Disabled)] = lookOf(button, ButtonLook::Disabled);
    setUnitDisabled(button, false);
    return pictures;
}

QByteArray snapshotButton(Button* button, ButtonLook look)
{
    const QImage image = button ? lookOf(button, look) : QImage();
    return image.isNull() ? QByteArray() : bitmapFileImage(image);
}

QImage capturedButton(ButtonLook look)
{
    return transparentPictures()[std::size_t(look)];
}

void takeStatePictures(Units& units)
{
    Button* button = units.按钮_示例;
    // The PNG export takes the button alone, transparent where the style paints nothing.
    for (const LookRow& row : basicLooks())
        transparentPictures()[std::size_t(row.look)] = renderButton(pictureOf(button, row.look));
    const auto pictures = photographLooks(button);
    for (const LookUnits& row : kLookUnits) {
        const QImage& picture = pictures[int(row.look)];
        (units.*row.pictureBox)->setPicture(picture.isNull() ? QByteArray() : bitmapFileImage(picture));
    }
    lastPictured() = picturedOf(button);
    showOutOfDate(units, false);
    setUnitFocus(units.文件框1);
}

void OnExampleButtonChanged(Units& units)
{
    showOutOfDate(units, lastPictured() && *lastPictured() != picturedOf(units.按钮_示例));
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
