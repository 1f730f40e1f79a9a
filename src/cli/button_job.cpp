#include "cli/button_job.h"

#include "capture/export_names.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/toolchain_outputs.h"
#include "platform/limits.h"
#include "render/bitmap_image.h"
#include "render/png_image.h"
#include "style/engine/style_file.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QScreen>
#include <QStyle>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {
constexpr int kMaxFontPixels = 1000;
// An icon file larger than this is refused before it is read.
constexpr qint64 kMaxIconBytes = qint64(8) << 20;
// Around a caption in a style that gives it no padding, a button sized to it
// leaves this much on each side, as Qt's own push buttons do.
constexpr int kUnpaddedMarginX = 6;
constexpr int kUnpaddedMarginY = 4;

struct NamedChoice {
    const char* name;
    int value;
};
constexpr std::array<NamedChoice, 4> kIconPositions{{{"left", int(IconPosition::Left)},
                                                     {"right", int(IconPosition::Right)},
                                                     {"top", int(IconPosition::Top)},
                                                     {"only", int(IconPosition::Only)}}};
constexpr std::array<NamedChoice, 3> kFits{
    {{"warn", int(CaptionFit::Warn)}, {"error", int(CaptionFit::Error)}, {"shrink", int(CaptionFit::Shrink)}}};

template <std::size_t N>
int readChoice(const std::array<NamedChoice, N>& choices, const QString& text, const QString& what)
{
    QStringList names;
    for (const NamedChoice& choice : choices) {
        if (text.trimmed().compare(QLatin1String(choice.name), Qt::CaseInsensitive) == 0)
            return choice.value;
        names << QLatin1String(choice.name);
    }
    throw UsageError{
        what, QCoreApplication::translate("cli", "'%1' is not one of %2").arg(text, names.join(QStringLiteral(", ")))};
}

bool isAuto(const QString& text)
{
    return text.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString scaleText(qreal scale)
{
    return QString::number(scale, 'g', 3);
}

// The formats the command line writes: one row each, read by the options, the
// default names and the check of an output's extension. A nine-patch is named
// before PNG, as its extension ends as PNG's does.
struct FormatRow {
    ImageFormat format;
    const char* name;
    const char* extension;
    QByteArray (*encode)(const QImage&); // nothing: made otherwise (see fileBytes)
};
const std::array<FormatRow, 4> kFormats{{
    {ImageFormat::Bmp, "bmp", ".bmp", bitmapFileImage},
    {ImageFormat::NinePatch, "9.png", ".9.png", nullptr},
    {ImageFormat::Png, "png", ".png", pngFileImage},
    {ImageFormat::Svg, "svg", ".svg", nullptr},
}};

const FormatRow& formatRow(ImageFormat format)
{
    return *std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatRow& row) { return row.format == format; });
}

// The extension of a file name as the looks' suffixes see it (see stateFileName):
// empty when the name has none.
QString extensionOf(const QString& path)
{
    const qsizetype componentStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot <= componentStart ? QString() : path.mid(dot).toLower();
}

// The format a name's extension says; nothing for a name without one or with another.
const FormatRow* formatOfName(const QString& path)
{
    const auto at = std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatRow& row) {
        return path.endsWith(QLatin1String(row.extension), Qt::CaseInsensitive) &&
               path.size() > qsizetype(std::strlen(row.extension));
    });
    return at == kFormats.end() || extensionOf(path).isEmpty() ? nullptr : &*at;
}

ImageFormat formatOf(const ButtonJob& job, const QString& path)
{
    if (job.format)
        return *job.format;
    const FormatRow* row = formatOfName(path);
    return row ? row->format : ImageFormat::Bmp;
}

// The chosen output as a file name: a folder gets "button" with the format's extension.
QString outputName(const ButtonJob& job)
{
    const QString extension = QLatin1String(formatRow(job.format.value_or(ImageFormat::Bmp)).extension);
    if (job.output.isEmpty())
        return QStringLiteral("button") + extension;
    if (job.output.endsWith(QLatin1Char('/')) || QFileInfo(job.output).isDir())
        return (job.output.endsWith(QLatin1Char('/')) ? job.output : job.output + QLatin1Char('/')) +
               QStringLiteral("button") + extension;
    return job.output;
}

QColor backgroundOf(const ButtonJob& job, ImageFormat format)
{
    if (format == ImageFormat::Bmp) {
        // Bitmaps hold no transparency: the style's window colour, as the window shows it.
        QColor colour =
            job.background
                ? *job.background
                : (job.style ? job.style->standardPalette() : QApplication::palette()).color(QPalette::Window);
        colour.setAlpha(255);
        return colour;
    }
    return job.background ? *job.background : QColor(Qt::transparent);
}

// The looks stacked top to bottom, one a step apart, pixel rows copied as
// drawn; what a step has beyond its frame stays transparent.
QImage stacked(const std::vector<QImage>& images, QSize step, const QColor& background)
{
    if (images.size() == 1 && images.front().size() == step)
        return images.front();
    const QImage& first = images.front();
    QImage sheet(step.width(), step.height() * int(images.size()), first.format());
    if (sheet.isNull())
        return {};
    sheet.fill(background);
    const std::size_t rowBytes = std::size_t(std::min(first.width(), step.width())) * 4;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        for (int row = 0; row < std::min(image.height(), step.height()); ++row)
            std::memcpy(sheet.scanLine(int(i) * step.height() + row), image.constScanLine(row), rowBytes);
    }
    return sheet;
}

// The names of looks as the command line takes them, in the table's order.
QString lookNames(std::span<const LookRow> looks, const QString& separator)
{
    QStringList names;
    for (const LookRow& look : looks)
        names << QLatin1String(look.name);
    return names.join(separator);
}

// A suffix before the extension, ".9.png" counted as one.
QString suffixed(const QString& name, const QString& suffix)
{
    const QLatin1String ninePatch(".9.png");
    if (name.endsWith(ninePatch, Qt::CaseInsensitive) && name.size() > ninePatch.size() &&
        name[name.size() - ninePatch.size() - 1] != QLatin1Char('/'))
        return name.left(name.size() - ninePatch.size()) + suffix + name.right(ninePatch.size());
    return stateFileName(name, suffix);
}

} // namespace

void addButtonOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("style"),
         QCoreApplication::translate(
             "cli", "the style: a file, or a name from the style folder (default: the built-in style)"),
         QStringLiteral("FILE|NAME")},
        {QStringLiteral("text"), QCoreApplication::translate("cli", "the caption (default: 示例按钮)"),
         QStringLiteral("TEXT")},
        {QStringLiteral("size"),
         QCoreApplication::translate("cli", "the button's size in pixels, each 1 to 4096 or auto (sized to the caption "
                                            "and icon); auto alone for both (default: 130x35)"),
         QStringLiteral("WxH")},
        {QStringLiteral("fit"),
         QCoreApplication::translate("cli", "a caption that does not fit the size: warn, error (the button is refused) "
                                            "or shrink (a smaller caption, down to 70 %) (default: warn)"),
         QStringLiteral("MODE")},
        {QStringLiteral("icon"),
         QCoreApplication::translate("cli", "an SVG or PNG icon beside the caption; an SVG's currentColor takes the "
                                            "caption's colour"),
         QStringLiteral("FILE")},
        {QStringLiteral("icon-position"),
         QCoreApplication::translate("cli", "where the icon stands: left, right, top or only (no caption) "
                                            "(default: left)"),
         QStringLiteral("PLACE")},
        {QStringLiteral("icon-size"),
         QCoreApplication::translate("cli", "the icon's side in pixels, 1 to 1024, scaled with --scale (default: 16)"),
         QStringLiteral("N")},
        {QStringLiteral("font"),
         QCoreApplication::translate(
             "cli", "the caption's font, as \"Family,11,bold\" (default: Noto Sans CJK SC at 12 pixels)"),
         QStringLiteral("FONT")},
        {QStringLiteral("states"),
         QCoreApplication::translate("cli", "the looks to draw, any of %1 (default: %2)")
             .arg(lookNames(kLooks, QStringLiteral(",")), lookNames(basicLooks(), QStringLiteral(","))),
         QStringLiteral("LIST")},
        {QStringLiteral("format"),
         QCoreApplication::translate(
             "cli", "bmp, png, svg or 9.png, Android's nine-patch (default: from the output's extension, else bmp)"),
         QStringLiteral("FORMAT")},
        {QStringLiteral("background"),
         QCoreApplication::translate("cli", "a colour behind the button (default: transparent for png, the style's "
                                            "window colour for bmp)"),
         QStringLiteral("COLOUR")},
        {QStringLiteral("scale"),
         QCoreApplication::translate(
             "cli", "device pixels per pixel: 1, 1.5, 2 or 3, or a list such as 1,2 for pictures at each (default: 1)"),
         QStringLiteral("N")},
        {QStringLiteral("sprite"), QCoreApplication::translate("cli", "one file with the looks stacked top to bottom")},
        {QStringLiteral("suffixes"),
         QCoreApplication::translate("cli", "the looks' file name suffixes: zh (_正常 ...) or en (_normal ...)"),
         QStringLiteral("zh|en")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate(
             "cli", "the file name; each look's suffix goes before its extension (default: button.bmp)"),
         QStringLiteral("PATH")},
        {QStringLiteral("force"), QCoreApplication::translate("cli", "replace files that exist")},
        {QStringLiteral("text-as-paths"),
         QCoreApplication::translate(
             "cli", "in SVG files, the caption as the outlines of its letters, the same where its font is missing")},
    });
    addToolchainOptions(parser);
}

int readLength(const QString& text, const QString& what)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > kMaxButtonSide)
        throw UsageError{
            what,
            QCoreApplication::translate("cli", "'%1' is not a length from 1 to %2").arg(text).arg(kMaxButtonSide)};
    return value;
}

QSize readSize(const QString& text, const QString& what)
{
    const QStringList parts = text.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() != 2)
        throw UsageError{what, QCoreApplication::translate("cli", "'%1' is not a size WxH").arg(text)};
    bool okWidth = false;
    bool okHeight = false;
    const int width = parts[0].toInt(&okWidth);
    const int height = parts[1].toInt(&okHeight);
    if (!okWidth || !okHeight)
        throw UsageError{what, QCoreApplication::translate("cli", "'%1' is not a size WxH").arg(text)};
    if (width < 1 || height < 1 || width > kMaxButtonSide || height > kMaxButtonSide)
        throw UsageError{
            what,
            QCoreApplication::translate("cli", "%1 is not a size from 1x1 to %2x%2").arg(text).arg(kMaxButtonSide)};
    return {width, height};
}

std::optional<int> readLengthOrAuto(const QString& text, const QString& what)
{
    if (isAuto(text))
        return std::nullopt;
    return readLength(text, what);
}

std::shared_ptr<const ButtonIcon> readIcon(const QString& path, const QString& what)
{
    const QByteArray name = QFile::encodeName(path);
    const auto refused = [&](const QString& why) { return UsageError{what, QStringLiteral("'%1' %2").arg(path, why)}; };
    struct stat status {};
    if (path.isEmpty())
        throw UsageError{what, QCoreApplication::translate("cli", "needs a file name")};
    if (::stat(name.constData(), &status) != 0)
        throw refused(QCoreApplication::translate("cli", "cannot be read (%1)")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (S_ISDIR(status.st_mode))
        throw refused(QCoreApplication::translate("cli", "is a folder, not an icon file"));
    if (!S_ISREG(status.st_mode))
        throw refused(QCoreApplication::translate("cli", "is no regular file (a FIFO, a device or a socket)"));
    if (status.st_size > kMaxIconBytes)
        throw refused(QCoreApplication::translate("cli", "is %1 MiB; an icon file may be at most %2 MiB")
                          .arg(double(status.st_size) / (1 << 20), 0, 'f', 1)
                          .arg(kMaxIconBytes >> 20));
    // The rows of a batch share their icons: each file is read once while it stays as it was.
    struct Known {
        qint64 size;
        qint64 modified;
        std::shared_ptr<const ButtonIcon> icon;
    };
    static QHash<QString, Known> known;
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    if (const auto at = known.constFind(path);
        at != known.constEnd() && at->size == qint64(status.st_size) && at->modified == modified)
        return at->icon;
    // Read as every file a button names is: held to a regular file, in case it was replaced since.
    const she::FileBytes read = she::readRegularFile(path, kMaxIconBytes);
    if (!read.error.isEmpty() && !read.notRegular)
        throw refused(QCoreApplication::translate("cli", "cannot be read (%1)").arg(read.error));
    if (read.notRegular || read.bytes.size() > kMaxIconBytes)
        throw refused(QCoreApplication::translate("cli", "cannot be read as a whole regular file of at most %1 MiB")
                          .arg(kMaxIconBytes >> 20));
    const QByteArray& bytes = read.bytes;
    QString why;
    std::shared_ptr<const ButtonIcon> icon = ButtonIcon::fromBytes(bytes, &why);
    if (!icon)
        throw refused(why);
    known.insert(path, {qint64(status.st_size), modified, icon});
    return icon;
}

ButtonPicture pictureOf(const ButtonJob& job, ButtonLook look)
{
    return {.style = job.style,
            .caption = job.text,
            .font = job.font,
            .size = job.size,
            .look = look,
            .scale = job.scale,
            .background = job.background,
            .styleFace = job.styleFace,
            .icon = job.iconImage,
            .iconSize = job.iconSize,
            .iconPosition = job.iconPosition,
            .captionScale = job.captionScale,
            .wrapWidth = job.wrapWidth,
            .wrapFace = job.wrapFace};
}

namespace {
// The largest of what the caption needs in each of the job's looks, and the style's least size.
CaptionNeeds neededIn(const ButtonJob& job, bool wrap)
{
    CaptionNeeds all;
    bool first = true;
    for (const ButtonLook look : job.looks) {
        ButtonPicture picture = pictureOf(job, look);
        picture.wrap = wrap;
        const CaptionNeeds one = captionNeeds(picture);
        all.fits = all.fits.expandedTo(one.fits);
        all.minimum = all.minimum.expandedTo(one.minimum);
        all.padded = all.padded || one.padded;
        // The face of the first look: looks that change the face are measured in their own above.
        if (std::exchange(first, false))
            all.face = one.face;
    }
    return all;
}
} // namespace

void sizeToCaption(ButtonJob& job)
{
    if (!job.autoWidth && !job.autoHeight)
        return;
    // A width of its own breaks the caption into lines that fit inside the style's room (its
    // padding and border); an automatic one keeps its lines.
    if (!job.autoWidth) {
        ButtonJob bare = job;
        bare.text.clear();
        bare.iconImage.reset();
        bare.size.setHeight(kMaxButtonSide);
        // A caption fits where its lines, measured as the style measures them, leave the room
        // around them; lines are broken for a width 6 wider than what they may take (wrapCaption),
        // and the style counts 2 more than a line's advance, and a pixel more may round up.
        const CaptionNeeds room = neededIn(bare, false);
        job.wrapWidth = std::max(1, job.size.width() - room.fits.width() + 3);
        job.wrapFace = room.face;
    }
    ButtonJob probe = job;
    if (job.autoWidth)
        probe.size.setWidth(kMaxButtonSide);
    if (job.autoHeight)
        probe.size.setHeight(kMaxButtonSide);
    const CaptionNeeds needs = neededIn(probe, !job.autoWidth);
    QSize wanted = needs.fits;
    if (!needs.padded)
        wanted += QSize(2 * kUnpaddedMarginX, 2 * kUnpaddedMarginY);
    wanted = wanted.expandedTo(needs.minimum);
    if (wanted.width() > kMaxButtonSide || wanted.height() > kMaxButtonSide)
        throw UsageError{
            QStringLiteral("--size"),
            QCoreApplication::translate("cli", "the caption needs a button of %1; a side may be at most %2")
                .arg(sizeText(wanted))
                .arg(kMaxButtonSide)};
    if (job.autoWidth)
        job.size.setWidth(std::max(1, wanted.width()));
    if (job.autoHeight)
        job.size.setHeight(std::max(1, wanted.height()));
}

QSize captionRoom(const ButtonJob& job)
{
    return neededIn(job, true).fits;
}

QString fitCaption(ButtonJob& job)
{
    job.captionScale = 1;
    if (job.autoWidth && job.autoHeight)
        return {};
    const auto fits = [&](QSize needed) {
        return needed.width() <= job.size.width() && needed.height() <= job.size.height();
    };
    const QSize needed = captionRoom(job);
    if (fits(needed))
        return {};
    QString over = QCoreApplication::translate("cli", "the caption needs %1, the button is %2")
                       .arg(sizeText(needed.expandedTo(job.size)), sizeText(job.size));
    switch (job.fit) {
    case CaptionFit::Warn:
        return over;
    case CaptionFit::Error:
        throw WorkError{QStringLiteral("--fit error"), over};
    case CaptionFit::Shrink:
        break;
    }
    for (int percent = 95; percent >= int(std::lround(kLeastCaptionScale * 100)); percent -= 5) {
        job.captionScale = percent / 100.0;
        if (fits(captionRoom(job)))
            return {};
    }
    return QCoreApplication::translate("cli", "the caption needs %1 even at %2 % of its size, the button is %3")
        .arg(sizeText(captionRoom(job).expandedTo(job.size)))
        .arg(int(std::lround(kLeastCaptionScale * 100)))
        .arg(sizeText(job.size));
}

QFont readFont(const QString& description, const QString& what)
{
    QFont font = QApplication::font();
    const QStringList parts = description.split(QLatin1Char(','));
    const QString family = parts.value(0).trimmed();
    if (!family.isEmpty()) {
        if (!QFontDatabase::hasFamily(family) && QFont::substitutes(family).isEmpty())
            throw UsageError{what,
                             QCoreApplication::translate("cli", "no font family '%1' on this system").arg(family)};
        font.setFamilies({family});
        // The default face's sans hint is no part of a family given by name.
        font.setStyleHint(QFont::AnyStyle);
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed().toLower();
        bool ok = false;
        if (part.endsWith(QLatin1String("px"))) {
            const int pixels = part.chopped(2).toInt(&ok);
            if (!ok || pixels < 1 || pixels > kMaxFontPixels)
                throw UsageError{what, QCoreApplication::translate("cli", "'%1' is not a size from 1 to %2 pixels")
                                           .arg(parts[i])
                                           .arg(kMaxFontPixels)};
            font.setPixelSize(pixels);
        } else if (const double points = QString(part).remove(QLatin1String("pt")).toDouble(&ok); ok) {
            // Points become whole pixels on this screen, as the window's font dialog makes them.
            const QScreen* screen = QGuiApplication::primaryScreen();
            const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
            const long pixels = std::lround(points * dpi / 72.0);
            if (!(points > 0) || pixels < 1 || pixels > kMaxFontPixels)
                throw UsageError{what, QCoreApplication::translate("cli", "'%1' is not a size from 1 to %2 pixels")
                                           .arg(parts[i])
                                           .arg(kMaxFontPixels)};
            font.setPixelSize(int(pixels));
        } else if (part == QLatin1String("bold")) {
            font.setBold(true);
        } else if (part == QLatin1String("italic")) {
            font.setItalic(true);
        } else if (part == QLatin1String("underline")) {
            font.setUnderline(true);
        } else if (part == QLatin1String("strikeout")) {
            font.setStrikeOut(true);
        } else if (part == QLatin1String("normal")) {
            font.setBold(false);
            font.setItalic(false);
        } else {
            throw UsageError{what,
                             QCoreApplication::translate(
                                 "cli", "'%1' is neither a size nor one of bold, italic, underline, strikeout, normal")
                                 .arg(parts[i].trimmed())};
        }
    }
    return font;
}

ButtonJob readButtonOptions(const QCommandLineParser& parser)
{
    ButtonJob job;
    job.text = parser.isSet(QStringLiteral("text")) ? parser.value(QStringLiteral("text"))
                                                    : QString::fromUtf8(kDefaultCaption);
    job.size = QSize(kDefaultButtonWidth, kDefaultButtonHeight);
    if (parser.isSet(QStringLiteral("size"))) {
        const QString size = parser.value(QStringLiteral("size"));
        const QStringList sides = size.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
        if (isAuto(size)) {
            job.autoWidth = job.autoHeight = true;
        } else if (sides.size() == 2 && (isAuto(sides[0]) || isAuto(sides[1]))) {
            const std::optional<int> width = readLengthOrAuto(sides[0], QStringLiteral("--size"));
            const std::optional<int> height = readLengthOrAuto(sides[1], QStringLiteral("--size"));
            job.autoWidth = !width;
            job.autoHeight = !height;
            job.size = QSize(width.value_or(kDefaultButtonWidth), height.value_or(kDefaultButtonHeight));
        } else {
            job.size = readSize(size, QStringLiteral("--size"));
        }
    }
    if (parser.isSet(QStringLiteral("fit")))
        job.fit = CaptionFit(readChoice(kFits, parser.value(QStringLiteral("fit")), QStringLiteral("--fit")));
    if (parser.isSet(QStringLiteral("icon-position")))
        job.iconPosition = IconPosition(readChoice(kIconPositions, parser.value(QStringLiteral("icon-position")),
                                                   QStringLiteral("--icon-position")));
    if (parser.isSet(QStringLiteral("icon-size"))) {
        bool ok = false;
        const QString text = parser.value(QStringLiteral("icon-size"));
        job.iconSize = text.trimmed().toInt(&ok);
        if (!ok || job.iconSize < 1 || job.iconSize > kMaxIconSize)
            throw UsageError{QStringLiteral("--icon-size"),
                             QCoreApplication::translate("cli", "'%1' is not a number of pixels from 1 to %2")
                                 .arg(text)
                                 .arg(kMaxIconSize)};
    }
    job.font = parser.isSet(QStringLiteral("font"))
                   ? readFont(parser.value(QStringLiteral("font")), QStringLiteral("--font"))
                   : QApplication::font();
    job.styleFace = !parser.isSet(QStringLiteral("font"));
    if (parser.isSet(QStringLiteral("states"))) {
        std::array<bool, kLooks.size()> chosen{};
        for (const QString& name : parser.value(QStringLiteral("states")).split(QLatin1Char(','))) {
            const auto at = std::find_if(kLooks.begin(), kLooks.end(), [&](const LookRow& look) {
                return name.trimmed() == QLatin1String(look.name);
            });
            if (at == kLooks.end())
                throw UsageError{QStringLiteral("--states"),
                                 QCoreApplication::translate("cli", "'%1' is not a state; the states are %2")
                                     .arg(name, lookNames(kLooks, QStringLiteral(", ")))};
            chosen[std::size_t(at->look)] = true;
        }
        for (const LookRow& look : kLooks) {
            if (chosen[std::size_t(look.look)])
                job.looks.push_back(look.look);
        }
    } else {
        for (const LookRow& look : basicLooks())
            job.looks.push_back(look.look);
    }
    if (parser.isSet(QStringLiteral("format"))) {
        const QString format = parser.value(QStringLiteral("format")).toLower();
        const auto at = std::find_if(kFormats.begin(), kFormats.end(),
                                     [&](const FormatRow& row) { return format == QLatin1String(row.name); });
        if (at == kFormats.end())
            throw UsageError{
                QStringLiteral("--format"),
                QCoreApplication::translate("cli", "'%1' is not a format; use bmp, png, svg or 9.png").arg(format)};
        job.format = at->format;
    }
    if (parser.isSet(QStringLiteral("background"))) {
        const QColor colour = QColor::fromString(parser.value(QStringLiteral("background")));
        if (!colour.isValid())
            throw UsageError{QStringLiteral("--background"),
                             QCoreApplication::translate("cli", "'%1' is not a colour such as #ffffff or white")
                                 .arg(parser.value(QStringLiteral("background")))};
        job.background = colour;
    }
    job.scales = readScales(parser);
    job.scale = job.scales.front();
    job.nineSlice = parser.isSet(QStringLiteral("nine-slice"));
    if (parser.isSet(QStringLiteral("nine-slice-pad"))) {
        bool ok = false;
        const QString text = parser.value(QStringLiteral("nine-slice-pad"));
        job.nineSlicePad = text.trimmed().toInt(&ok);
        if (!ok || job.nineSlicePad < 0 || job.nineSlicePad > kMaxButtonSide)
            throw UsageError{QStringLiteral("--nine-slice-pad"),
                             QCoreApplication::translate("cli", "'%1' is not a number of pixels from 0 to %2")
                                 .arg(text)
                                 .arg(kMaxButtonSide)};
    }
    job.sprite = parser.isSet(QStringLiteral("sprite"));
    readEngineFileOptions(parser, job);
    if (parser.isSet(QStringLiteral("suffixes"))) {
        const QString suffixes = parser.value(QStringLiteral("suffixes"));
        if (suffixes != QLatin1String("zh") && suffixes != QLatin1String("en"))
            throw UsageError{QStringLiteral("--suffixes"),
                             QCoreApplication::translate("cli", "'%1' is neither zh nor en").arg(suffixes)};
        job.englishSuffixes = suffixes == QLatin1String("en");
    }
    job.output = parser.value(QStringLiteral("output"));
    job.force = parser.isSet(QStringLiteral("force"));
    job.textAsPaths = parser.isSet(QStringLiteral("text-as-paths"));
    job.style = loadStyle(parser.value(QStringLiteral("style")), QStringLiteral("--style"));
    if (parser.isSet(QStringLiteral("icon"))) {
        job.icon = parser.value(QStringLiteral("icon"));
        job.iconImage = readIcon(job.icon, QStringLiteral("--icon"));
    }
    sizeToCaption(job);
    return job;
}

QString numberedOutput(const ButtonJob& job, qint64 row)
{
    return suffixed(outputName(job), QStringLiteral("-%1").arg(row));
}

std::vector<PlannedFile> planFiles(const ButtonJob& job)
{
    QString chosen = outputName(job);
    // A nine-patch's name ends in ".9.png", which Android reads as one extension:
    // the suffixes go before it.
    if (job.format == ImageFormat::NinePatch && !chosen.endsWith(QLatin1String(".9.png"), Qt::CaseInsensitive))
        chosen = suffixed(chosen, QStringLiteral(".9"));
    const QString scaled = job.scale == 1 ? QString() : QStringLiteral("@%1x").arg(scaleText(job.scale));
    std::vector<PlannedFile> files;
    if (job.sprite) {
        files.push_back({scaled.isEmpty() ? chosen : suffixed(chosen, scaled), job.looks});
        return files;
    }
    for (const ButtonLook look : job.looks) {
        const LookRow& row = lookRow(look);
        const QString named = suffixed(chosen, QString::fromUtf8(job.englishSuffixes ? row.englishSuffix : row.suffix));
        files.push_back({scaled.isEmpty() ? named : suffixed(named, scaled), {look}});
    }
    return files;
}

void checkTargets(const ButtonJob& job, const std::vector<PlannedFile>& files)
{
    const double side = job.scale * job.scale * double(job.size.width()) * job.size.height() * 4;
    const double largest = side * double(job.sprite ? job.looks.size() : 1);
    if (largest > double(kMaxImageBytes))
        throw UsageError{QStringLiteral("--size"),
                         QCoreApplication::translate("cli", "%1x%2 at scale %3 makes a picture larger than %4 MiB")
                             .arg(job.size.width())
                             .arg(job.size.height())
                             .arg(scaleText(job.scale))
                             .arg(kMaxImageBytes >> 20)};
    for (const PlannedFile& file : files) {
        // A file's content is what its name says.
        if (const QString extension = extensionOf(file.path); !extension.isEmpty()) {
            const FormatRow* named = formatOfName(file.path);
            if (!named)
                throw UsageError{file.path, QCoreApplication::translate(
                                                "cli", "%1 is not an extension this command writes; use .bmp, .png, "
                                                       ".9.png or .svg")
                                                .arg(extension)};
            if (job.format && *job.format != named->format)
                throw UsageError{QStringLiteral("--format"),
                                 QCoreApplication::translate(
                                     "cli", "'%1' would write %2 bytes into %3; leave out --format or change the name")
                                     .arg(QLatin1String(formatRow(*job.format).name),
                                          QString::fromLatin1(formatRow(*job.format).name).toUpper(), file.path)};
        }
        checkWritable(file.path, job.force);
    }
}

bool gateAllows(const ButtonJob& job, const QString& path, const QByteArray& bytes)
{
    return !job.gate || job.gate->judge(path, bytes) == FileGate::Verdict::Write;
}

QByteArray fileBytes(const ButtonJob& job, const PlannedFile& file)
{
    const ImageFormat format = formatOf(job, file.path);
    if (format == ImageFormat::Svg)
        return svgPicture(job, file.looks.front());
    std::vector<QImage> images;
    for (const ButtonLook look : file.looks) {
        ButtonPicture picture = pictureOf(job, look);
        picture.background = backgroundOf(job, format);
        images.push_back(renderButton(picture));
        if (images.back().isNull())
            throw WorkError{file.path, QCoreApplication::translate("cli", "not enough memory for the picture")};
    }
    // A sprite's frames start on whole device pixels at every scale of its set.
    const QSize step =
        job.sprite ? (QSizeF(spriteFrameStep(job.size, job.scales)) * job.scale).toSize() : images.front().size();
    const QImage image = stacked(images, step, backgroundOf(job, format));
    QByteArray bytes = format == ImageFormat::NinePatch ? pngFileImage(ninePatchOf(job, file.looks.front(), image))
                                                        : formatRow(format).encode(image);
    if (bytes.isEmpty())
        throw WorkError{file.path, QCoreApplication::translate("cli", "the picture could not be encoded")};
    return bytes;
}
