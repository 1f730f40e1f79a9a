#pragma once
// Export of the state pictures: one file per ticked state, each holding the bytes
// of its picture box unchanged, named from the one name the user chooses.

#include <QMessageBox>
#include <QString>
#include <functional>

struct Units;

// A message box of the export as the user sees it.
struct ExportMessage {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
// Shows a message modally over the owner and gives the button pressed.
using ExportMessageBox = std::function<QMessageBox::StandardButton(QWidget* owner, const ExportMessage&)>;
// Tests put their own boxes in place of the real ones; an empty function restores them.
void setExportMessageBox(ExportMessageBox box);

// The success box, naming the folder written to (source texts of the "export"
// context).
inline constexpr char kExportSuccessTitle[] = QT_TRANSLATE_NOOP("export", "保存成功！");
inline constexpr char kExportSuccessText[] = QT_TRANSLATE_NOOP("export", "保存图片文件成功！  \n文件保存在“%1”    ");
QString exportSuccessText(const QString& folder);

enum class ExportResult {
    Done,    // everything that could be written was, and the user was told
    Declined // the user would not replace existing files; nothing was written
};
enum class ExportFormat {
    Bmp, // the pictures of the boxes, byte for byte
    Png  // the same looks as 32-bit PNG, transparent where the style paints nothing
};
// Writes the ticked states for the chosen name and tells the user how it went.
ExportResult exportStates(Units& units, const QString& chosen, ExportFormat format = ExportFormat::Bmp);

// Click of "保存图片": asks for a name, then exports. Refusing to replace existing
// files goes back to the dialog.
void OnExport(Units& units);
