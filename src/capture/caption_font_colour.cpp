#include "capture/caption_font_colour.h"

#include "app/current_font.h"
#include "capture/capture.h"
#include "capture/numbers.h"
#include "ui/main_window.h"
#include "ui/units.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

void OnCaptionTextChanged(Units& units)
{
    units.按钮_示例->setCaption(units.编辑框1->content());
}

void OnChooseFont(Units& units)
{
    FontDialogUnit* dialog = units.通用对话框2;
    // Confirmed or not, the dialog holds the last confirmed choice, if any.
    dialog->open(units.窗口);
    if (!dialog->faceName.isEmpty() && CurrentFont) {
        FontRecord& font = *CurrentFont;
        font.bold = dialog->bold;
        font.italic = dialog->italic;
        font.strikeOut = dialog->strikeOut;
        font.underline = dialog->underline;
        font.pointSize = dialog->pointSize;
        font.faceName = dialog->faceName;
        // The dialog's colour is deliberately not taken over.
        units.按钮_示例->setFontRecord(font);
        units.编辑框1->setFontRecord(font);
    }
    CaptureStates(units);
}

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
