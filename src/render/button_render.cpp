#include "render/button_render.h"

#include "platform/caption_wrap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

void paintButton(QPainter* painter, const ButtonPicture& picture)
{
    const QStyle* style = picture.style ? picture.style : QApplication::style();
    // Greyscale antialiasing always: coloured sub-pixel fringes would make a
    // picture depend on the screen it was first drawn for.
    QFont font = picture.font;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    QStyleOptionButton option;
    option.state = lookRow(picture.look).state;
    option.direction = QGuiApplication::layoutDirection();
    option.rect = QRect(QPoint(0, 0), picture.size);
    // The style's own colours: the application's are those of the style attached
    // last, which in a batch of many styles is another row's.
    option.palette = picture.style && picture.style != QApplication::style() ? picture.style->standardPalette()
                                                                             : QApplication::palette("QPushButton");
    option.fontMetrics = QFontMetrics(font);
    option.text = wrapCaption(picture.caption, font, picture.size.width());
    option.features = lookRow(picture.look).features;
    // The engine gives a caption the style's face when the picture's object asks for it.
    QObject faceRequest;
    if (picture.styleFace) {
        faceRequest.setProperty("tavrinelStyleFont", true);
        option.styleObject = &faceRequest;
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    style->drawControl(QStyle::CE_PushButton, &option, painter, nullptr);
    painter->restore();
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
