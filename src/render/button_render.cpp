#include "render/button_render.h"

#include "platform/caption_wrap.h"
#include "render/button_icon.h"
#include "render/picture_hints.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariantMap>
#include <cmath>

namespace {
constexpr int kIconGap = 4; // between an icon and its caption, as the style lays them out

QFont pictureFont(const ButtonPicture& picture)
{
    // Greyscale antialiasing always: coloured sub-pixel fringes would make a
    // picture depend on the screen it was first drawn for.
    QFont font = picture.font;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    return font;
}

// The face the caption is broken into lines in: the style makes it smaller where the picture asks.
QFont wrappingFont(const ButtonPicture& picture, QFont font)
{
    if (picture.captionScale > 0 && picture.captionScale < 1) {
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * picture.captionScale))));
        else
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * picture.captionScale));
    }
    return font;
}

const char* positionName(IconPosition position)
{
    switch (position) {
    case IconPosition::Right:
        return "right";
    case IconPosition::Top:
        return "top";
    case IconPosition::Only:
        return "only";
    case IconPosition::Left:
        break;
    }
    return "left";
}

// The option the style draws the picture from; request carries what a picture
// asks beyond a widget's options (render/picture_hints.h).
QStyleOptionButton pictureOption(const ButtonPicture& picture, const QFont& font, QObject& request)
{
    QStyleOptionButton option;
    option.state = lookRow(picture.look).state;
    option.direction = QGuiApplication::layoutDirection();
    option.rect = QRect(QPoint(0, 0), picture.size);
    // The style's own colours: the application's are those of the style attached
    // last, which in a batch of many styles is another row's.
    option.palette = picture.style && picture.style != QApplication::style() ? picture.style->standardPalette()
                                                                             : QApplication::palette("QPushButton");
    option.fontMetrics = QFontMetrics(font);
    int room = picture.wrapWidth > 0 ? picture.wrapWidth : picture.size.width();
    if (picture.icon) {
        option.icon = ButtonIcon::asIcon(picture.icon);
        option.iconSize = picture.icon->fitted(picture.iconSize);
        // Beside the caption the icon takes its width and a gap on either side.
        if (picture.iconPosition == IconPosition::Left || picture.iconPosition == IconPosition::Right)
            room -= option.iconSize.width() + 2 * kIconGap;
        request.setProperty(kIconPositionProperty, QLatin1String(positionName(picture.iconPosition)));
    }
    if (!picture.icon || picture.iconPosition != IconPosition::Only)
        option.text = picture.wrap
                          ? wrapCaption(picture.caption, wrappingFont(picture, picture.wrapFace.value_or(font)), room)
                          : picture.caption;
    option.features = lookRow(picture.look).features;
    // The engine gives a caption the style's face when the picture's object asks for it.
    if (picture.styleFace)
        request.setProperty("tavrinelStyleFont", true);
    if (picture.captionScale > 0 && picture.captionScale < 1)
        request.setProperty(kCaptionScaleProperty, picture.captionScale);
    option.styleObject = &request;
    return option;
}
} // namespace

void paintButton(QPainter* painter, const ButtonPicture& picture)
{
    const QStyle* style = picture.style ? picture.style : QApplication::style();
    const QFont font = pictureFont(picture);
    QObject request;
    const QStyleOptionButton option = pictureOption(picture, font, request);
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    style->drawControl(QStyle::CE_PushButton, &option, painter, nullptr);
    painter->restore();
}

CaptionNeeds captionNeeds(const ButtonPicture& picture)
{
    const QStyle* style = picture.style ? picture.style : QApplication::style();
    const QFont font = pictureFont(picture);
    QObject request;
    const QStyleOptionButton option = pictureOption(picture, font, request);
    QStyleHintReturnVariant answer;
    answer.variant = font;
    if (style->styleHint(kCaptionNeedsHint, &option, nullptr, &answer)) {
        const QVariantMap needs = answer.variant.toMap();
        return {needs.value(QStringLiteral("caption")).toSize(), needs.value(QStringLiteral("minimum")).toSize(),
                needs.value(QStringLiteral("padded")).toBool(), needs.value(QStringLiteral("face")).value<QFont>()};
    }
    // Another style: the caption as Qt's own styles lay out a push button.
    const QFontMetrics metrics(font);
    QSize block = option.text.isEmpty() ? QSize(0, metrics.height()) : metrics.size(Qt::TextShowMnemonic, option.text);
    if (picture.icon)
        block = picture.iconPosition == IconPosition::Top ? QSize(std::max(block.width(), option.iconSize.width()),
                                                                  block.height() + kIconGap + option.iconSize.height())
                                                          : QSize(block.width() + kIconGap + option.iconSize.width(),
                                                                  std::max(block.height(), option.iconSize.height()));
    const int margin = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option) +
                            style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option));
    return {block + QSize(margin, margin), {}, true, font};
}

QImage renderButton(const ButtonPicture& picture)
{
    if (picture.size.isEmpty() || !(picture.scale > 0))
        return {};
    const QSize pixels = (QSizeF(picture.size) * picture.scale).toSize();
    if (qint64(pixels.width()) * pixels.height() * 4 > kMaxImageBytes)
        return {};
    // Over an opaque background the button is drawn as the window's capture draws it.
    const bool opaque = picture.background && picture.background->alpha() == 255;
    QImage image(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(picture.scale);
    image.fill(picture.background ? *picture.background : QColor(Qt::transparent));
    QPainter painter(&image);
    paintButton(&painter, picture);
    painter.end();
    return image;
}
