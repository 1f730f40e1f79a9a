// tavrinel gallery -o sheet.png [--text TEXT] [--size WxH] [FOLDER]: a contact
// sheet of every style of a folder, a row per style with its name and the
// example button's four looks.

#include "cli/authoring.h"
#include "cli/html_gallery.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "platform/style_files.h"
#include "render/button_render.h"
#include "style/engine/parser.h"
#include "style/engine_binding.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <array>
#include <cstdio>

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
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
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const she::ParseResult parsed = she::parseStyle(file.read(she::kMaxFileSize + 1));
        if (parsed.model && !parsed.model->name.trimmed().isEmpty())
            return parsed.model->name.trimmed();
    }
    return QFileInfo(path).fileName();
}

QImage sheet(const std::vector<GalleryRow>& rows, QSize size)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("style"));
    for (const GalleryRow& row : rows)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(row.name));
    nameWidth = std::min(nameWidth, 320);
    const int cell = std::max(size.width(), metrics.horizontalAdvance(QStringLiteral("disabled")));
    const int rowHeight = std::max(size.height(), metrics.height()) + kGap;
    const int width = kMargin * 2 + nameWidth + int(kLooks.size()) * (cell + kGap);
    const int height = kMargin * 2 + metrics.height() + kGap + rowHeight * int(rows.size());
    QImage image(width, height, QImage::Format_RGB32);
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
        "its name and the example button's four looks, as a PNG image."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QCoreApplication::translate("cli", "the sheet's file (PNG)"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption text(QStringLiteral("text"), QCoreApplication::translate("cli", "the buttons' caption"),
                                  QStringLiteral("TEXT"), QStringLiteral("示例按钮"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QCoreApplication::translate("cli", "the buttons' size in pixels"),
                                  QStringLiteral("WxH"), QStringLiteral("130x35"));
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
    const QRegularExpressionMatch sized =
        QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$")).match(parser.value(size));
    const QSize buttonSize = sized.hasMatch() ? QSize(sized.captured(1).toInt(), sized.captured(2).toInt()) : QSize();
    if (!sized.hasMatch() || buttonSize.width() < 1 || buttonSize.height() < 1 || buttonSize.width() > 2000 ||
        buttonSize.height() > 1000) {
        throw UsageError{parser.value(size),
                         QCoreApplication::translate("cli", "--size is WIDTHxHEIGHT in pixels, at most 2000x1000")};
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) {
        throw UsageError{me, QCoreApplication::translate("cli", "give one FOLDER at most")};
    }
    const QString folder = rest.isEmpty() ? styleFolderPath() : rest.constFirst();
    if (!QFileInfo(folder).isDir()) {
        throw UsageError{folder, QCoreApplication::translate("cli", "not a folder")};
    }
    const QString target = parser.value(output);
    if (!target.isEmpty() && QFileInfo(target).exists() && !parser.isSet(force)) {
        throw UsageError{target, QCoreApplication::translate("cli", "already exists; --force replaces it")};
    }
    // As for render: checked before anything is drawn, a wrong invocation.
    if (const QString into = QFileInfo(target).absolutePath(); !target.isEmpty() && !QFileInfo(into).isDir()) {
        throw UsageError{target, QCoreApplication::translate("cli", "the folder %1 does not exist").arg(into)};
    }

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
    if (target.isEmpty())
        return status;
    const QImage image = sheet(rows, buttonSize);
    QSaveFile file(target);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&png, "PNG") || !file.open(QIODevice::WriteOnly) ||
        file.write(png.data()) != png.data().size() || !file.commit()) {
        printProblem(target, QCoreApplication::translate("cli", "cannot be written (%1)").arg(file.errorString()));
        return kExitFaults;
    }
    return status;
}
