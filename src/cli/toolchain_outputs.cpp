#include "cli/toolchain_outputs.h"

#include "cli/engine_files.h"
#include "cli/manifest.h"
#include "cli/nine_slice.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "platform/font_files.h"
#include "platform/whole_file.h"
#include "render/nine_patch.h"
#include "render/svg.h"
#include "style/engine/parser.h"
#include "style/engine/style_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr std::array kScales{1.0, 1.5, 2.0, 3.0};
constexpr std::size_t kKeptModels = 16;
} // namespace

std::vector<qreal> readScales(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("scale")))
        return {1};
    std::vector<qreal> scales;
    for (const QString& each : parser.value(QStringLiteral("scale")).split(QLatin1Char(','))) {
        bool ok = false;
        const double scale = each.trimmed().toDouble(&ok);
        if (!ok || std::find(kScales.begin(), kScales.end(), scale) == kScales.end())
            throw UsageError{QStringLiteral("--scale"),
                             QCoreApplication::translate("cli", "'%1' is not a scale; use 1, 1.5, 2 or 3").arg(each)};
        if (std::find(scales.begin(), scales.end(), scale) == scales.end())
            scales.push_back(scale);
    }
    std::sort(scales.begin(), scales.end());
    return scales;
}

namespace {

// The style model behind a loaded style, read again from its file; a few are
// kept, as the styles themselves are.
const she::StyleModel& modelOf(const QStyle* style)
{
    static std::map<QString, she::StyleModel> models;
    const QString path = loadedStylePath(style);
    auto at = models.find(path);
    if (at == models.end()) {
        she::ParseResult parsed;
        if (const she::FileBytes read = she::readStyleFile(path); read.error.isEmpty())
            parsed = she::parseStyle(read.bytes);
        if (!parsed.model)
            throw WorkError{
                path, QCoreApplication::translate("cli", "the style cannot be read again for its nine-slice margins")};
        if (models.size() >= kKeptModels)
            models.clear();
        at = models.emplace(path, std::move(*parsed.model)).first;
    }
    return at->second;
}

QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    const QString folder = path.left(path.size() - info.fileName().size());
    const QString name = info.fileName();
    const qsizetype dot = name.endsWith(QLatin1String(".9.png"), Qt::CaseInsensitive)
                              ? name.size() - 6
                              : name.lastIndexOf(QLatin1Char('.'));
    return folder + (dot > 0 ? name.left(dot) : name) + extension;
}

// The font the caption is drawn in: the job's, or the style's face where the
// style names one and no font was chosen, as the engine takes it.
QFont drawnFont(const ButtonJob& job)
{
    QFont font = job.font;
    if (!job.styleFace)
        return font;
    const she::Look normal = she::resolveLook(modelOf(job.style), she::Kind::Button, she::LookState::Normal);
    if (normal.font) {
        font.setFamilies(normal.font->families);
        font.setPixelSize(std::max(1, int(std::lround(normal.font->pixelSize))));
        font.setWeight(QFont::Weight(std::clamp(normal.font->weight, 1, 1000)));
    }
    return font;
}

// The caption's face as the Godot theme takes it, a font file beside the theme:
// its face, and where the file goes; no file where the face is in no format
// Godot reads.
struct GodotFont {
    FontFileFace face;
    QString path;
};
GodotFont godotFontOf(const ButtonJob& job)
{
    const QFont font = drawnFont(job);
    const FontFileFace face = primaryFace(font);
    const QFileInfo source(face.file);
    const QString suffix = standaloneSuffix(face);
    if (suffix.isEmpty())
        return {};
    QString name = source.fileName();
    if (face.file.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive) ||
        face.file.endsWith(QLatin1String(".otc"), Qt::CaseInsensitive) || source.suffix().toLower() != suffix) {
        // One face out of a collection, named after its family and weight.
        const QFontInfo info(font);
        QString family = info.family();
        family.remove(QRegularExpression(QStringLiteral(R"([^A-Za-z0-9_-])")));
        if (family.isEmpty())
            family = source.completeBaseName();
        name = QStringLiteral("%1-%2%3.%4")
                   .arg(family, QLatin1String(info.weight() >= QFont::DemiBold ? "Bold" : "Regular"),
                        QLatin1String(info.italic() ? "Italic" : ""), suffix);
    }
    return {face, QFileInfo(job.godotTheme).absoluteDir().filePath(name)};
}
} // namespace

// The style sheet of another scale than the smallest: "ok.qss" at 2 is "ok@2x.qss".
QString qssAtScale(const QString& path, qreal scale)
{
    const QString suffix = QFileInfo(path).suffix();
    return withExtension(path, QStringLiteral("@%1x").arg(scale) +
                                   (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

NineSlice slicedLooks(const ButtonJob& job, const std::vector<ButtonLook>& looks)
{
    NineSlice slice = nineSliceOf(modelOf(job.style), looks, job.size);
    slice.margins = paddedMargins(slice.margins, job.nineSlicePad, job.size);
    return slice;
}

// Stages the style sheet for Qt and the Godot theme of a button with its pictures.
int stageEngineFiles(const ButtonPlan& plan, WholeFileSet& files)
{
    const ButtonJob& job = plan.scaled.front().job;
    if (job.qss.isEmpty() && job.godotTheme.isEmpty())
        return 0;
    EngineButton button{job.size,
                        job.sprite ? spriteFrameStep(job.size, job.scales) : QSize(),
                        slicedLooks(job, job.looks).margins,
                        job.scales,
                        {},
                        captionOf(modelOf(job.style), job.looks, job.size, drawnFont(job))};
    auto looksFrom = [&](const QString& engineFile) {
        const QDir folder = QFileInfo(engineFile).absoluteDir();
        std::vector<EngineLook> looks;
        for (std::size_t i = 0; i < job.looks.size(); ++i) {
            EngineLook look{job.looks[i], {}, job.sprite ? int(i) : 0};
            for (const ButtonPlan::Scaled& scaled : plan.scaled)
                look.pictures.push_back(
                    folder.relativeFilePath(QFileInfo(scaled.files[job.sprite ? 0 : i].path).absoluteFilePath()));
            looks.push_back(std::move(look));
        }
        return looks;
    };
    int written = 0;
    if (!job.qss.isEmpty()) {
        button.looks = looksFrom(job.qss);
        // One sheet a scale: Qt's border-image takes the file it is given.
        for (const qreal scale : job.scales) {
            stageFile(files, scale == job.scales.front() ? job.qss : qssAtScale(job.qss, scale),
                      qtStyleSheet(button, scale).toUtf8());
            ++written;
        }
    }
    if (!job.godotTheme.isEmpty()) {
        button.looks = looksFrom(job.godotTheme);
        const GodotFont font = godotFontOf(job);
        if (!font.path.isEmpty())
            button.fontFile = QFileInfo(font.path).fileName();
        stageFile(files, job.godotTheme, godotTheme(button).toUtf8());
        ++written;
        if (!font.path.isEmpty()) {
            const QByteArray face = standaloneFace(font.face);
            if (face.isEmpty())
                throw WorkError{font.face.file, QCoreApplication::translate(
                                                    "cli", "the caption's font cannot be read for the Godot theme")};
            stageFile(files, font.path, face);
            ++written;
        }
    }
    return written;
}

QImage ninePatchOf(const ButtonJob& job, ButtonLook look, const QImage& picture)
{
    const NineSlice slice = slicedLooks(job, {look});
    const Caption caption = captionOf(modelOf(job.style), {look}, job.size, drawnFont(job));
    return ninePatchImage(picture, scaledMargins(slice.margins, job.scale, job.size),
                          scaledMargins(caption.looks.front().padding, job.scale, job.size));
}

void addToolchainOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("css"),
         QCoreApplication::translate(
             "cli",
             "with --sprite: a style sheet with one class per button and its :hover, :active and :disabled looks"),
         QStringLiteral("FILE")},
        {QStringLiteral("html"),
         QCoreApplication::translate("cli", "with --css: a page that shows the sheet's buttons as real buttons"),
         QStringLiteral("FILE")},
        {QStringLiteral("nine-slice"),
         QCoreApplication::translate(
             "cli",
             "beside each picture, a JSON file with its stretch margins (left, top, right, bottom) at each scale")},
        {QStringLiteral("qss"),
         QCoreApplication::translate("cli", "a Qt style sheet for QPushButton that draws it from the pictures; with "
                                            "scale 2, FILE@2x beside it for screens at ratio 2"),
         QStringLiteral("FILE")},
        {QStringLiteral("godot-theme"),
         QCoreApplication::translate("cli", "a Godot 3 theme whose Button draws each state from the pictures"),
         QStringLiteral("FILE.tres")},
        {QStringLiteral("nine-slice-pad"),
         QCoreApplication::translate("cli", "pixels added to each stretch margin, for engines that filter the "
                                            "picture (default: 0)"),
         QStringLiteral("N")},
    });
}

void readEngineFileOptions(const QCommandLineParser& parser, ButtonJob& job)
{
    for (const auto& [name, into] :
         {std::pair{QStringLiteral("qss"), &job.qss}, std::pair{QStringLiteral("godot-theme"), &job.godotTheme}}) {
        if (!parser.isSet(name))
            continue;
        *into = parser.value(name);
        if (into->isEmpty())
            throw UsageError{QStringLiteral("--") + name, QCoreApplication::translate("cli", "needs a file name")};
    }
}

SheetOptions readSheetOptions(const QCommandLineParser& parser, const ButtonJob& job)
{
    SheetOptions options{parser.value(QStringLiteral("css")), parser.value(QStringLiteral("html")), job.force};
    if (parser.isSet(QStringLiteral("css")) && options.css.isEmpty())
        throw UsageError{QStringLiteral("--css"), QCoreApplication::translate("cli", "needs a file name")};
    if (!options.css.isEmpty() && !job.sprite)
        throw UsageError{
            QStringLiteral("--css"),
            QCoreApplication::translate("cli", "needs --sprite: the style sheet moves one picture of all the looks")};
    if (!options.css.isEmpty() && std::find(job.looks.begin(), job.looks.end(), ButtonLook::Normal) == job.looks.end())
        throw UsageError{QStringLiteral("--css"),
                         QCoreApplication::translate(
                             "cli", "needs the normal look among --states: the style sheet's resting rule shows it")};
    if (!options.html.isEmpty() && options.css.isEmpty())
        throw UsageError{QStringLiteral("--html"),
                         QCoreApplication::translate("cli", "needs --css: the page shows the style sheet's buttons")};
    return options;
}

ButtonPlan planButton(const ButtonJob& job)
{
    ButtonPlan plan;
    for (const qreal scale : job.scales) {
        ButtonJob scaled = job;
        scaled.scale = scale;
        plan.scaled.push_back({scaled, planFiles(scaled)});
    }
    if (!job.nineSlice)
        return plan;
    // Named after the picture at scale 1, whichever scales are drawn.
    ButtonJob unscaled = job;
    unscaled.scale = 1;
    const std::vector<PlannedFile> named = planFiles(unscaled);
    for (std::size_t i = 0; i < named.size(); ++i) {
        ButtonPlan::Slice slice{withExtension(named[i].path, QStringLiteral(".json")), named[i].looks, {}};
        for (const ButtonPlan::Scaled& scaled : plan.scaled)
            slice.pictures.push_back(scaled.files[i].path);
        plan.slices.push_back(std::move(slice));
    }
    return plan;
}

QString writeFailure(const WriteResult& result, const QString& path)
{
    // A link is never written through: not even a dangling one is taken for a free name.
    if (result.fault == WriteFault::Exists && QFileInfo(path).isSymLink())
        return QCoreApplication::translate(
            "cli", "a symbolic link has this name and is not followed; --force replaces the link itself");
    if (result.fault == WriteFault::Exists)
        return QCoreApplication::translate("cli", "the file exists; --force replaces it");
    return writeFaultText(result);
}

void checkWritable(const QString& path, bool force)
{
    if (const WriteResult result = checkWritable(path, force ? Replace::Yes : Replace::No); !result)
        throw UsageError{path, writeFailure(result, path)};
}

void stageFile(WholeFileSet& files, const QString& path, const QByteArray& bytes)
{
    if (const WriteResult result = files.add(path, bytes); !result)
        throw WorkError{path, writeFailure(result, path)};
}

void commitFiles(WholeFileSet& files, std::vector<FileStamp>* stamps)
{
    if (const WriteResult result = files.commit(stamps); !result)
        throw WorkError{files.failedName(), writeFailure(result, files.failedName())};
}

void writeWhole(const QString& path, const QByteArray& bytes, bool force)
{
    WholeFileSet files(force ? Replace::Yes : Replace::No);
    stageFile(files, path, bytes);
    commitFiles(files);
}

void syncOutputs()
{
    if (const WriteResult result = syncWrittenFiles(); !result)
        throw WorkError{result.folder, writeFaultText(result)};
}

void checkButton(const ButtonPlan& plan)
{
    const ButtonJob& job = plan.scaled.front().job;
    const std::vector<PlannedFile>& files = plan.scaled.front().files;
    const bool svg = job.format ? *job.format == ImageFormat::Svg
                                : std::any_of(files.begin(), files.end(), [](const PlannedFile& file) {
                                      return file.path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
                                  });
    if (job.sprite &&
        (job.format == ImageFormat::NinePatch || std::any_of(files.begin(), files.end(), [](const PlannedFile& file) {
             return file.path.endsWith(QLatin1String(".9.png"), Qt::CaseInsensitive);
         })))
        throw UsageError{QStringLiteral("--format"),
                         QCoreApplication::translate("cli", "a nine-patch is one picture a look; leave out --sprite")};
    if (svg && job.sprite)
        throw UsageError{QStringLiteral("--format"),
                         QCoreApplication::translate("cli", "svg is written one file a look; leave out --sprite")};
    if (svg && job.scales != std::vector<qreal>{1})
        throw UsageError{QStringLiteral("--scale"),
                         QCoreApplication::translate("cli", "an svg picture is sharp at any scale; leave out --scale")};
    const bool picturesOnly = !svg && job.format != ImageFormat::NinePatch &&
                              std::none_of(files.begin(), files.end(), [](const PlannedFile& file) {
                                  return file.path.endsWith(QLatin1String(".9.png"), Qt::CaseInsensitive);
                              });
    for (const auto& [option, path] :
         {std::pair{QStringLiteral("--qss"), job.qss}, std::pair{QStringLiteral("--godot-theme"), job.godotTheme}}) {
        if (path.isEmpty())
            continue;
        if (!picturesOnly)
            throw UsageError{option, QCoreApplication::translate("cli", "draws from png or bmp pictures")};
        checkWritable(path, job.force);
    }
    if (!job.qss.isEmpty() && job.sprite)
        throw UsageError{
            QStringLiteral("--qss"),
            QCoreApplication::translate("cli", "a style sheet takes one picture a look; leave out --sprite")};
    for (const ButtonPlan::Scaled& scaled : plan.scaled)
        checkTargets(scaled.job, scaled.files);
    for (const ButtonPlan::Slice& slice : plan.slices)
        checkWritable(slice.path, job.force);
    for (std::size_t i = 1; i < job.scales.size() && !job.qss.isEmpty(); ++i)
        checkWritable(qssAtScale(job.qss, job.scales[i]), job.force);
    if (!job.godotTheme.isEmpty()) {
        if (const QString font = godotFontOf(job).path; !font.isEmpty())
            checkWritable(font, job.force);
    }
}

int writeButtonPlan(const ButtonPlan& plan, std::vector<FileRecord>* records)
{
    const ButtonJob& job = plan.scaled.front().job;
    // All the files of a button take their names together, or none does. A gate
    // (--update) decides itself which earlier outputs are rewritten.
    WholeFileSet files(job.force || job.gate ? Replace::Yes : Replace::No);
    int staged = 0;
    // The record of each output from the bytes in hand: a file the gate keeps
    // holds them already; one written gets its size and time as it is named.
    std::vector<int> stampOf; // by output, its place among the staged files, or -1 when kept
    const auto record = [&](const QString& path, const QByteArray& bytes, bool written) {
        if (!records)
            return;
        const std::optional<FileRecord> kept = written ? std::nullopt : recordFile(path, bytes);
        records->push_back(kept ? *kept : FileRecord{path, -1, 0, contentHash(bytes)});
        stampOf.push_back(written ? staged - 1 : -1);
    };
    if (records)
        records->clear();
    for (const ButtonPlan::Scaled& scaled : plan.scaled) {
        for (const PlannedFile& file : scaled.files) {
            const QByteArray bytes = fileBytes(scaled.job, file);
            const bool write = gateAllows(scaled.job, file.path, bytes);
            if (write) {
                stageFile(files, file.path, bytes);
                ++staged;
            }
            record(file.path, bytes, write);
        }
    }
    for (const ButtonPlan::Slice& slice : plan.slices) {
        const she::StyleModel& model = modelOf(job.style);
        const NineSlice margins = slicedLooks(job, slice.looks);
        std::vector<SlicedPicture> pictures;
        for (std::size_t i = 0; i < plan.scaled.size(); ++i) {
            const qreal scale = plan.scaled[i].job.scale;
            const QSize frame = (QSizeF(job.size) * scale).toSize();
            SlicedPicture picture{scale, QFileInfo(slice.pictures[i]).fileName(), frame, 0};
            if (job.sprite) {
                const QSize step = (QSizeF(spriteFrameStep(job.size, job.scales)) * scale).toSize();
                picture.sheet = {step.width(), step.height() * int(slice.looks.size())};
                picture.frameStep = step.height();
            }
            pictures.push_back(picture);
        }
        const QByteArray json = nineSliceJson(margins, slice.looks, job.size, pictures,
                                              captionOf(model, slice.looks, job.size, drawnFont(job)));
        const bool write = gateAllows(job, slice.path, json);
        if (write) {
            stageFile(files, slice.path, json);
            ++staged;
        }
        record(slice.path, json, write);
    }
    staged += stageEngineFiles(plan, files);
    std::vector<FileStamp> stamps;
    commitFiles(files, records ? &stamps : nullptr);
    for (std::size_t i = 0; records && i < records->size(); ++i) {
        if (const int at = stampOf[i]; at >= 0 && std::size_t(at) < stamps.size()) {
            (*records)[i].size = stamps[std::size_t(at)].size;
            (*records)[i].modified = stamps[std::size_t(at)].modified;
        }
    }
    return staged;
}

SpriteButton spriteOf(const ButtonPlan& plan, const QString& sheetPath)
{
    const ButtonJob& job = plan.scaled.front().job;
    const QString folder = QFileInfo(sheetPath).absolutePath();
    SpriteButton button{spriteClassName(plan.scaled.front().files.front().path),
                        job.text,
                        job.size,
                        job.looks,
                        {},
                        spriteFrameStep(job.size, job.scales)};
    for (const ButtonPlan::Scaled& scaled : plan.scaled)
        button.images.push_back({scaled.job.scale, relativeUrl(folder, scaled.files.front().path)});
    return button;
}

namespace {
// A picture's URL in the sheet as the name of its file, without the sheet's percent signs.
QString asWritten(const QString& url)
{
    return QUrl::fromPercentEncoding(url.toUtf8());
}
} // namespace

void checkSheet(const SheetOptions& options, const std::vector<SpriteButton>& buttons, bool force)
{
    if (options.css.isEmpty())
        return;
    std::map<QString, std::size_t> named;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto [at, fresh] = named.emplace(buttons[i].className, i);
        if (!fresh)
            throw UsageError{options.css,
                             QCoreApplication::translate("cli",
                                                         "two buttons would have the class .%1 (%2 and %3); give them "
                                                         "output names that differ in more than case and punctuation")
                                 .arg(buttons[i].className, asWritten(buttons[at->second].images.front().url),
                                      asWritten(buttons[i].images.front().url))};
    }
    // The sheet or the page must not take the place of a picture.
    const QDir folder = QFileInfo(options.css).absoluteDir();
    for (const SpriteButton& button : buttons) {
        for (const SpriteImage& image : button.images) {
            const QString picture =
                QFileInfo(folder.filePath(QUrl::fromPercentEncoding(image.url.toUtf8()))).absoluteFilePath();
            for (const QString& own : {options.css, options.html}) {
                if (!own.isEmpty() && QFileInfo(own).absoluteFilePath() == picture)
                    throw UsageError{own, QCoreApplication::translate("cli", "is also the name of a picture")};
            }
        }
    }
    checkWritable(options.css, force);
    if (!options.html.isEmpty()) {
        if (QFileInfo(options.html).absoluteFilePath() == QFileInfo(options.css).absoluteFilePath())
            throw UsageError{QStringLiteral("--html"),
                             QCoreApplication::translate("cli", "the page and the style sheet are the same file")};
        checkWritable(options.html, force);
    }
}

void writeSheet(const SheetOptions& options, const std::vector<DemoRow>& rows)
{
    if (options.css.isEmpty())
        return;
    std::vector<SpriteButton> all;
    for (const DemoRow& row : rows)
        all.insert(all.end(), row.buttons.begin(), row.buttons.end());
    writeWhole(options.css, spriteStyleSheet(all).toUtf8(), options.force);
    if (!options.html.isEmpty())
        writeWhole(options.html,
                   spriteDemoPage(rows, relativeUrl(QFileInfo(options.html).absolutePath(), options.css),
                                  QFileInfo(options.css).completeBaseName())
                       .toUtf8(),
                   options.force);
}

QByteArray svgPicture(const ButtonJob& job, ButtonLook look)
{
    ButtonPicture picture = pictureOf(job, look);
    picture.scale = 1;
    return renderButtonSvg(picture, job.textAsPaths ? SvgCaptions::Paths : SvgCaptions::Text);
}
