#include "render/svg.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

QByteArray renderButtonSvg(const ButtonPicture& picture)
{
    if (picture.size.isEmpty())
        return {};
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size);
    generator.setViewBox(QRect(QPoint(0, 0), picture.size));
    // One unit of the document is one pixel of the button, whatever the screen says.
    generator.setResolution(96);
    generator.setTitle(picture.caption);
    QPainter painter(&generator);
    if (picture.background && picture.background->alpha() == 255)
        painter.fillRect(QRect(QPoint(0, 0), picture.size), *picture.background);
    ButtonPicture atOne = picture;
    atOne.scale = 1;
    paintButton(&painter, atOne);
    painter.end();
    // The generator measures the page in millimetres, which rounds to a pixel
    // more or less; the button's own pixels say it exactly.
    static const QRegularExpression measures(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
    QString text = QString::fromUtf8(document);
    const QRegularExpressionMatch found = measures.match(text);
    if (found.hasMatch())
        text.replace(
            found.capturedStart(), found.capturedLength(),
            QStringLiteral(R"(<svg width="%1px" height="%2px")").arg(picture.size.width()).arg(picture.size.height()));
    return text.toUtf8();
}
