// tavrinel gallery -o sheet.png [--text TEXT] [--size WxH] [FOLDER]: a contact
// sheet of every style of a folder, a row per style with its name and the
// example button in every look.

#include "cli/authoring.h"
#include "cli/button_job.h"
#include "cli/html_gallery.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"
#include "platform/limits.h"
#include "platform/style_files.h"
#include "render/button_render.h"
#include "render/png_image.h"
#include "style/engine/parser.h"
#include "style/engine/style_file.h"
#include "style/engine_binding.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <array>
#include <cstdio>

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr int kMaxNameWidth = 320;
const QColor kSheetColour(0x80, 0x80, 0x80); // neutral: favours neither light nor dark styles

// The looks as the render core draws them in the application's style, each
// over the sheet's grey: what the style leaves unpainted (the corners of a
// rounded button) shows the sheet, as on a page.
std::array<QImage, kLooks.size()> drawLooks(const QString& caption, QSize size)
{
    std::array<QImage, kLooks.size()> looks;
    for (const LookRow& row : kLooks)
        looks[std::size_t(row.look)] = renderButton({.style = nullptr,
                                                     .caption = caption,
                                                     .font = QApplication::font(),
                                                     .size = size,
                                                     .look = row.look,
                                                     .scale = 1,
                                                     .background = kSheetColour});
    return looks;
}

QString styleName(const QString& path)
{
    if (const she::FileBytes read = she::readStyleFile(path); read.error.isEmpty()) {
        const she::ParseResult parsed = she::parseStyle(read.bytes);
        if (parsed.model && !parsed.model->name.trimmed().isEmpty())
            return parsed.model->name.trimmed();
    }
    return QFileInfo(path).fileName();
}

// Where the sheet puts its names and looks: a column of names at most
// kMaxNameWidth wide, then a column per look, a row per style under a heading.
struct SheetLayout {
    int nameWidth = 0;
    int cell = 0; // a look's column
    int rowHeight = 0;
    QSize whole;
};

SheetLayout sheetLayout(QSize size, int nameWidth, qsizetype rows)
{
    const QFontMetrics metrics(QApplication::font());
    SheetLayout layout;
    layout.nameWidth = std::min(nameWidth, kMaxNameWidth);
    layout.cell = size.width();
    for (const LookRow& look : kLooks)
        layout.cell = std::max(layout.cell, metrics.horizontalAdvance(QLatin1String(look.name)));
    layout.rowHeight = std::max(size.height(), metrics.height()) + kGap;
    layout.whole = QSize(kMargin * 2 + layout.nameWidth + int(kLooks.size()) * (layout.cell + kGap),
                         kMargin * 2 + metrics.height() + kGap + layout.rowHeight * int(rows));
    return layout;
}

QImage sheet(const std::vector<GalleryRow>& rows, QSize size)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    int names = metrics.horizontalAdvance(QStringLiteral("style"));
    for (const GalleryRow& row : rows)
        names = std::max(names, metrics.horizontalAdvance(row.name));
    const SheetLayout layout = sheetLayout(size, names, qsizetype(rows.size()));
    const int nameWidth = layout.nameWidth;
    const int cell = layout.cell;
    const int rowHeight = layout.rowHeight;
    QImage image(layout.whole, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(kSheetColour);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int left = kMargin + nameWidth + kGap;
    for (std::size_t i = 0; i < kLooks.size(); ++i)
        painter.drawText(QRect(left + int(i) * (cell + kGap), kMargin, cell, metrics.height()), Qt::AlignLeft,
                         QLatin1String(kLooks[i].name));
    int top = kMargin + metrics.height() + kGap;
    for (const GalleryRow& row : rows) {
        painter.drawText(QRect(kMargin, top, nameWidth, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(row.name, Qt::ElideRight, nameWidth));
        for (std::size_t i = 0; i < row.looks.size(); ++i)
            painter.drawImage(left + int(i) * (cell + kGap), top, row.looks[i]);
        top += rowHeight;
    }
    return image;
}

} // namespace

std::vector<GalleryRow> galleryRows(const QString& folder, const QString& caption, QSize size, int* status)
{
    // As the style list shows them; what it cannot show (a FIFO, a device) is named.
    std::vector<GalleryRow> rows;
    for (const FolderEntry& entry : folderEntries(folder)) {
        if (!entry.regular) {
            printProblem(entry.path, QCoreApplication::translate("cli", "not a style file (not a regular file)"));
            *status = kExitFaults;
            continue;
        }
        // The engine says why on standard error when the file is no style.
        if (StyleAttachEx(entry.path, QString()) != 0) {
            *status = kExitFaults;
            continue;
        }
        rows.push_back({styleName(entry.path), drawLooks(caption, size), entry.path});
    }
    return rows;
}

int runGallery(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "cli",
        "Writes a contact sheet of every style in FOLDER (the style folder when none is given): a row per style, "
        "its name and the example button in every look, as a PNG image."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QCoreApplication::translate("cli", "the sheet's file (PNG)"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption text(QStringLiteral("text"), QCoreApplication::translate("cli", "the buttons' caption"),
                                  QStringLiteral("TEXT"), QString::fromUtf8(kDefaultCaption));
    const QCommandLineOption size(
        QStringLiteral("size"), QCoreApplication::translate("cli", "the buttons' size in pixels"),
        QStringLiteral("WxH"), QStringLiteral("%1x%2").arg(kDefaultButtonWidth).arg(kDefaultButtonHeight));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QCoreApplication::translate("cli", "replace an existing sheet"));
    const QCommandLineOption html(
        QStringLiteral("html"),
        QCoreApplication::translate("cli", "also or instead: the sheet as a web page of live buttons in DIR"),
        QStringLiteral("DIR"));
    parser.addOptions({output, text, size, force, html});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QCoreApplication::translate("cli", "the folder of styles"),
                                 QStringLiteral("[FOLDER]"));
    const QString& me = arguments.constFirst().section(QLatin1Char(' '), -1);
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    if (parser.value(output).isEmpty() && parser.value(html).isEmpty()) {
        throw UsageError{me,
                         QCoreApplication::translate("cli", "-o FILE names the sheet to write, --html DIR the page")};
    }
    const QSize buttonSize = readSize(parser.value(size), QStringLiteral("--size"));
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) {
        throw UsageError{me, QCoreApplication::translate("cli", "give one FOLDER at most")};
    }
    const QString folder = rest.isEmpty() ? styleFolderPath() : rest.constFirst();
    if (!QFileInfo(folder).isDir()) {
        throw UsageError{folder, QCoreApplication::translate("cli", "not a folder")};
    }
    // The sheet is one picture: its size, not the button's, has the limit.
    const std::vector<FolderEntry> entries = folderEntries(folder);
    const auto styles = std::count_if(entries.begin(), entries.end(), [](const FolderEntry& e) { return e.regular; });
    if (const QSize whole = sheetLayout(buttonSize, kMaxNameWidth, styles).whole;
        qint64(whole.width()) * whole.height() * 4 > kMaxImageBytes) {
        throw UsageError{QStringLiteral("--size"),
                         QCoreApplication::translate("cli", "a sheet of %1 styles at %2 would be larger than %3 MiB")
                             .arg(styles)
                             .arg(parser.value(size))
                             .arg(kMaxImageBytes >> 20)};
    }
    const QString target = parser.value(output);
    if (!target.isEmpty())
        checkWritable(target, parser.isSet(force));

    int status = kExitSuccess;
    const std::vector<GalleryRow> rows = galleryRows(folder, parser.value(text), buttonSize, &status);
    if (rows.empty()) {
        printProblem(folder, QCoreApplication::translate("cli", "holds no style"));
        return kExitFaults;
    }
    if (parser.isSet(html)) {
        const int page = galleryPage(parser.value(html), rows, parser.value(text), buttonSize, parser.isSet(force));
        if (page == kExitUsage)
            return page;
        status = std::max(status, page);
    }
    try {
        if (!target.isEmpty()) {
            const QImage image = sheet(rows, buttonSize);
            const QByteArray png = image.isNull() ? QByteArray() : pngFileImage(image);
            if (png.isEmpty())
                throw WorkError{target, QCoreApplication::translate("cli", "not enough memory for the sheet")};
            writeWhole(target, png, parser.isSet(force));
        }
        syncOutputs();
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
    return status;
}
