#include "preview/colour.h"

#include "preview/numbers.h"
#include "ui/units.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QColor screenPixel(QPoint at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        return QColor(255, 255, 255);
    const QPoint onScreen = at - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1)
        return QColor(255, 255, 255);
    return pixel.pixelColor(0, 0);
}

void OnReadWindowColour(Units& units, int, int, int)
{
    // Where the pointer is now, not where the move event says it was.
    const QColor colour = screenPixel(QCursor::pos());
    units.编辑框R->setContent(IntegerToText(colour.red()));
    units.编辑框G->setContent(IntegerToText(colour.green()));
    units.编辑框B->setContent(IntegerToText(colour.blue()));
}
