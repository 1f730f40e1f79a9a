// tavrinel gallery -o sheet.png [--text TEXT] [--size WxH] [FOLDER]: a contact
// sheet of every style of a folder, a row per style with its name and the
// example button's four looks.

#include "cli/authoring.h"
#include "cli/styles.h"
#include "parser.h"
#include "style/engine_binding.h"
#include "ui/runtime.h"

#include <QApplication>
#include <QBuffer>
#include <QCollator>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStyleOptionButton>
#include <array>
#include <cstdio>

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
const QColor kSheetColour(0x80, 0x80, 0x80); // neutral: favours neither light nor dark styles
const std::array<const char*, 4> kLookNames{"normal", "hot", "pressed", "disabled"};

// The four looks as the style draws them from the button's state alone, each
// over the style's window surface, as the window shows and the capture takes them.
std::array<QImage, 4> drawLooks(QPushButton& button)
{
    const std::array<QStyle::State, 4> states{
        QStyle::State_Enabled | QStyle::State_Raised,
        QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver,
        QStyle::State_Enabled | QStyle::State_Sunken,
        QStyle::State_None,
    };
    std::array<QImage, 4> looks;
    for (std::size_t i = 0; i < states.size(); ++i) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.state = states[i];
        if (!(states[i] & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        QImage image(button.size(), QImage::Format_RGB32);
        image.fill(QApplication::palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.setFont(button.font());
        button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        looks[i] = image;
    }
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
    const int width = kMargin * 2 + nameWidth + 4 * (cell + kGap);
    const int height = kMargin * 2 + metrics.height() + kGap + rowHeight * int(rows.size());
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(kSheetColour);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int left = kMargin + nameWidth + kGap;
    for (std::size_t i = 0; i < kLookNames.size(); ++i)
        painter.drawText(QRect(left + int(i) * (cell + kGap), kMargin, cell, metrics.height()), Qt::AlignLeft,
                         QLatin1String(kLookNames[i]));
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
    // As the style list shows them: regular files, hidden ones left out, in collated order.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });

    Button button(nullptr);
    button.resize(size);
    button.setCaption(caption);
    std::vector<GalleryRow> rows;
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        // The engine says why on standard error when the file is no style.
        if (StyleAttachEx(path, QString()) != 0) {
            *status = 1;
            continue;
        }
        button.setStyle(nullptr); // follow the application's new style
        rows.push_back({styleName(path), drawLooks(button)});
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
    parser.addHelpOption();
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
    parser.addOptions({output, text, size, force});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QCoreApplication::translate("cli", "the folder of styles"),
                                 QStringLiteral("[FOLDER]"));
    const QString& me = arguments.constFirst();
    if (!parser.parse(arguments)) {
        reportProblem(me, parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.isSet(output) || parser.value(output).isEmpty()) {
        reportProblem(me, QCoreApplication::translate("cli", "-o FILE names the sheet to write"));
        return 2;
    }
    const QRegularExpressionMatch sized =
        QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$")).match(parser.value(size));
    const QSize buttonSize = sized.hasMatch() ? QSize(sized.captured(1).toInt(), sized.captured(2).toInt()) : QSize();
    if (!sized.hasMatch() || buttonSize.width() < 1 || buttonSize.height() < 1 || buttonSize.width() > 2000 ||
        buttonSize.height() > 1000) {
        reportProblem(parser.value(size),
                      QCoreApplication::translate("cli", "--size is WIDTHxHEIGHT in pixels, at most 2000x1000"));
        return 2;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) {
        reportProblem(me, QCoreApplication::translate("cli", "give one FOLDER at most"));
        return 2;
    }
    const QString folder = rest.isEmpty() ? styleFolderPath() : rest.constFirst();
    if (!QFileInfo(folder).isDir()) {
        reportProblem(folder, QCoreApplication::translate("cli", "not a folder"));
        return 2;
    }
    const QString target = parser.value(output);
    if (QFileInfo(target).exists() && !parser.isSet(force)) {
        reportProblem(target, QCoreApplication::translate("cli", "already exists; --force replaces it"));
        return 2;
    }

    int status = 0;
    const std::vector<GalleryRow> rows = galleryRows(folder, parser.value(text), buttonSize, &status);
    if (rows.empty()) {
        reportProblem(folder, QCoreApplication::translate("cli", "holds no style"));
        return 1;
    }
    const QImage image = sheet(rows, buttonSize);
    QSaveFile file(target);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&png, "PNG") || !file.open(QIODevice::WriteOnly) ||
        file.write(png.data()) != png.data().size() || !file.commit()) {
        reportProblem(target, QCoreApplication::translate("cli", "cannot be written (%1)").arg(file.errorString()));
        return 1;
    }
    return status;
}
