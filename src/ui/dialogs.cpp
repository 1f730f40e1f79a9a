#include "ui/dialogs.h"

#include "ui/unit_properties.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>

QStringList qtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file here, with or without a dot.
        if (patterns.trimmed() == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

namespace {
// Qt's own dialog takes a name in a folder that does not exist; this one keeps
// the user in the dialog until the folder is right.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        const QFileInfo info(chosen);
        if (!chosen.isEmpty() && !info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 QCoreApplication::translate("window", "文件夹“%1”不存在。\n请检查路径是否正确。")
                                     .arg(QDir::toNativeSeparators(info.absolutePath())));
            // Back to the name, ready to be put right.
            if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setFocus(Qt::OtherFocusReason);
                name->selectAll();
            }
            return;
        }
        QFileDialog::accept();
    }
};
} // namespace

FileDialogUnit::FileDialogUnit(QObject* parent, Mode mode) : QObject(parent), mode(mode) {}

bool FileDialogUnit::open(QWidget* owner)
{
    FileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The descriptions already name their patterns, as the filter texts are written.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    const QStringList filters = qtFilters(filter);
    dialog.setNameFilters(filters);
    // The dialog names a filter without its patterns, as it shows it.
    const auto filterIndex = [&filters](const QString& shown) {
        for (int i = 0; i < filters.size(); ++i) {
            if (filters[i] == shown || filters[i].startsWith(shown + QStringLiteral(" (")))
                return i;
        }
        return 0;
    };
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    if (!filterSuffixes.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
            dialog.setDefaultSuffix(filterSuffixes.value(filterIndex(chosen), defaultSuffix));
        });
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    selectedFilter = filterIndex(dialog.selectedNameFilter());
    return true;
}

FontDialogUnit::FontDialogUnit(QObject* parent) : QObject(parent) {}

bool FontDialogUnit::open(QWidget* owner)
{
    // Preset with what the properties hold; an empty face or a size of 0 leaves
    // the dialog's own choice.
    QFont initial = QApplication::font();
    if (!faceName.isEmpty())
        initial.setFamilies({faceName});
    if (pointSize > 0)
        initial.setPointSize(pointSize);
    else if (initial.pixelSize() > 0) // the dialog lists points: show the window's own size among them
        initial.setPointSize(int(std::lround(initial.pixelSize() * 72.0 / screenLogicalDpi())));
    initial.setWeight(bold ? QFont::Bold : QFont::Normal);
    initial.setItalic(italic);
    initial.setStrikeOut(strikeOut);
    initial.setUnderline(underline);
    // Qt's dialog offers strike-out and underline but has no colour chooser, so
    // the colour property keeps whatever it was given.
    QFontDialog dialog(initial, owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    const int dpi = screenLogicalDpi();
    bold = chosen.weight() >= QFont::Bold;
    italic = chosen.italic();
    strikeOut = chosen.strikeOut();
    underline = chosen.underline();
    faceName = chosen.family();
    // Through the pixel height, as the font is applied: points to pixels and back.
    const long height = chosen.pixelSize() > 0 ? chosen.pixelSize() : std::lround(chosen.pointSizeF() * dpi / 72.0);
    pointSize = int(std::lround(std::abs(double(height)) * 72.0 / dpi));
    return true;
}
