#include "preview/font.h"

#include "preview/current_font.h"
#include "ui/units.h"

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
}
