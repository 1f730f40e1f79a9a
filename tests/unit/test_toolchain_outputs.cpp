// The outputs for other tools, through the real program: the style sheet of a
// sprite against the sprite itself, the nine-slice margins against a wider
// drawing of the button, SVG against PNG, and refused invocations.

#include "cli/css_sprites.h"
#include "cli/html_gallery.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/toolchain_outputs.h"
#include "platform/looks.h"
#include "style/engine/parser.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <qdrawutil.h>
#include <sys/mount.h>

namespace {

struct Outcome {
    int status = -1;
    QString errors;
};

Outcome tavrinel(const QStringList& arguments)
{
    QProcess process;
    // The messages below are the English ones; any other locale speaks Chinese.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList shippedStyles()
{
    return QDir(shippedStyleFolder()).entryList({QStringLiteral("*.she")}, QDir::Files, QDir::Name);
}

she::StyleModel modelOf(const QString& style)
{
    return *she::parseStyle(readAll(shippedStyleFolder() + QLatin1Char('/') + style)).model;
}

QImage argb(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Selectors and the vertical offset each one's rule gives.
std::map<QString, int> offsetsOf(const QString& css)
{
    std::map<QString, int> offsets;
    static const QRegularExpression rule(QStringLiteral(R"(([^{}]+)\{([^}]*)\})"));
    static const QRegularExpression position(QStringLiteral(R"(background-position:\s*0\s+(-?\d+)(px)?\s*;)"));
    for (const auto& match : rule.globalMatch(css)) {
        const auto at = position.match(match.captured(2));
        if (!at.hasMatch())
            continue;
        for (const QString& selector : match.captured(1).split(QLatin1Char(',')))
            offsets[selector.trimmed().remove(QRegularExpression(QStringLiteral(R"(/\*.*\*/)"))).trimmed()] =
                at.captured(1).toInt();
    }
    return offsets;
}

QString declaration(const QString& css, const QString& selector, const QString& property)
{
    const QRegularExpression rule(QRegularExpression::escape(selector) + QStringLiteral(R"(\s*\{([^}]*)\})"));
    const QString body = rule.match(css).captured(1);
    const QRegularExpression value(QStringLiteral(R"((?:^|[;\s]))") + QRegularExpression::escape(property) +
                                   QStringLiteral(R"(:\s*([^;]+);)"));
    // The last declaration wins, as in a browser.
    QString last;
    for (const auto& match : value.globalMatch(body))
        last = match.captured(1).trimmed();
    return last;
}

// How far apart two pictures of one size are: the share of pixels whose
// channels differ by more than anti-aliasing explains, and the mean difference.
struct Difference {
    double far = 1;
    double mean = 255;
    int largest = 255;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {};
    qint64 far = 0;
    double total = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            total += d;
            largest = std::max(largest, d);
            far += d > 64 ? 1 : 0;
        }
    }
    const double pixels = double(a.width()) * a.height();
    return {double(far) / pixels, total / pixels, largest};
}

// Every look, in the order of the table of looks.
const char* const kSuffixes[] = {"_normal",  "_hot",         "_pressed",         "_disabled", "_focused",
                                 "_checked", "_checked-hot", "_checked-pressed", "_default"};
const char* const kStates[] = {"normal",  "hot",         "pressed",         "disabled", "focused",
                               "checked", "checked-hot", "checked-pressed", "default"};
const QString kAllStates =
    QStringLiteral("normal,hot,pressed,disabled,focused,checked,checked-hot,checked-pressed,default");

} // namespace

TEST(StyleSheet, EachLooksOffsetIsItsPlaceInTheSpriteAtEveryScale)
{
    struct Case {
        const char* states; // nullptr: all
        std::vector<int> looks;
    };
    const Case cases[] = {
        {nullptr, {0, 1, 2, 3}},
        {"normal,disabled", {0, 3}},
        {"pressed,hot,normal", {0, 1, 2}},
        {"checked-pressed,default,hot,normal,focused,checked,checked-hot,disabled", {0, 1, 3, 4, 5, 6, 7, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states ? c.states : "all");
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("Save All.png"));
        QStringList common{QStringLiteral("--style"), QStringLiteral("Glossy Gel"), QStringLiteral("--text"),
                           QStringLiteral("Save"),    QStringLiteral("--size"),     QStringLiteral("90x30")};
        if (c.states)
            common << QStringLiteral("--states") << QString::fromLatin1(c.states);
        // The looks one file each, to hold the sprite's frames against.
        ASSERT_EQ(tavrinel(QStringList{QStringLiteral("render")} + common +
                           QStringList{QStringLiteral("--suffixes"), QStringLiteral("en"), QStringLiteral("--scale"),
                                       QStringLiteral("1,2"), QStringLiteral("-o"), dir.filePath("single.png")})
                      .status,
                  0);
        const Outcome run =
            tavrinel(QStringList{QStringLiteral("render")} + common +
                     QStringList{QStringLiteral("--sprite"), QStringLiteral("--scale"), QStringLiteral("1,2"),
                                 QStringLiteral("--css"), dir.filePath("sheet.css"), QStringLiteral("-o"), out});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        const QString css = QString::fromUtf8(readAll(dir.filePath("sheet.css")));
        const QString name = QStringLiteral(".btn-save-all");
        EXPECT_EQ(declaration(css, name, QStringLiteral("width")), QStringLiteral("90px"));
        EXPECT_EQ(declaration(css, name, QStringLiteral("height")), QStringLiteral("30px"));
        EXPECT_EQ(declaration(css, name, QStringLiteral("background-size")),
                  QStringLiteral("90px %1px").arg(30 * c.looks.size()));
        EXPECT_EQ(declaration(css, name, QStringLiteral("background-image")),
                  QStringLiteral(R"(image-set(url("Save%20All.png") 1x, url("Save%20All@2x.png") 2x))"));

        const std::map<QString, int> offsets = offsetsOf(css);
        const std::map<int, QStringList> selectors{
            {0, {name}},
            {1, {name + ":hover"}},
            {2, {name + ":active"}},
            {3, {name + ":disabled", name + "[disabled]", name + ".disabled"}},
            {4, {name + ":focus-visible"}},
            {5, {name + R"([aria-pressed="true"])", name + ".active"}},
            {6, {name + R"([aria-pressed="true"]:hover)", name + ".active:hover"}},
            {7, {name + R"([aria-pressed="true"]:active)", name + ".active:active"}},
            {8, {name + ":default"}}};
        // Where several rules apply the later wins: focus under hover, hover
        // under checked, checked under its press, disabled over all.
        qsizetype before = 0;
        for (const char* form : {":default {", ":focus-visible {", ":hover {", ".active {", ".active:hover {",
                                 ".active:active {", ".disabled, "}) {
            const qsizetype at = css.indexOf(name + QLatin1String(form));
            if (at < 0)
                continue;
            EXPECT_GT(at, before) << form;
            before = at;
        }
        // With a focused look of its own, the focus keeps a ring where a later look wins.
        const bool focused = std::count(c.looks.begin(), c.looks.end(), 4) > 0;
        EXPECT_EQ(declaration(css, name + ".active:active:focus-visible", QStringLiteral("outline")),
                  focused ? QStringLiteral("2px solid #1a73e8") : QString());
        for (const int scale : {1, 2}) {
            const QImage sprite = argb(scale == 1 ? dir.filePath("Save All.png") : dir.filePath("Save All@2x.png"));
            ASSERT_EQ(sprite.size(), QSize(90, 30 * int(c.looks.size())) * scale);
            for (const auto& [look, forms] : selectors) {
                const auto place = std::find(c.looks.begin(), c.looks.end(), look);
                for (const QString& selector : forms) {
                    SCOPED_TRACE(selector.toStdString());
                    if (place == c.looks.end()) {
                        // A look the sprite lacks has no rule, so the normal one shows.
                        EXPECT_TRUE(look == 0 || !offsets.contains(selector));
                        continue;
                    }
                    ASSERT_TRUE(offsets.contains(selector));
                    const int y = -offsets.at(selector) * scale;
                    EXPECT_EQ(y, int(place - c.looks.begin()) * 30 * scale);
                    const QString single = dir.filePath(QStringLiteral("single%1%2.png")
                                                            .arg(QLatin1String(kSuffixes[look]))
                                                            .arg(scale == 1 ? QString() : QStringLiteral("@2x")));
                    EXPECT_EQ(sprite.copy(0, y, 90 * scale, 30 * scale), argb(single));
                }
            }
        }
    }
}

TEST(StyleSheet, ClassNamesFollowTheDocumentedRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"out/ok.png", "btn-ok"},        {"OK Button_2.PNG", "btn-ok-button-2"}, {"ok@2x.png", "btn-ok"},
        {"确定.png", "btn-u786e-u5b9a"}, {"go 🚀!.png", "btn-go-u1f680"},         {"--.png", "btn"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(spriteClassName(QString::fromUtf8(file)), QLatin1String(name)) << file;
}

TEST(StyleSheet, ABatchWritesOneSheetAndPageForAllItsButtons)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("web")));
    QFile table(dir.filePath("buttons.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(QStringLiteral("text,width,style,output\nOK,80,Glossy Gel,%1\n取消,100,墨竹,%2\n")
                    .arg(dir.filePath("ok.png"), dir.filePath("取消.png"))
                    .toUtf8());
    table.close();
    const Outcome run =
        tavrinel({QStringLiteral("batch"), dir.filePath("buttons.csv"), QStringLiteral("--sprite"),
                  QStringLiteral("--scale"), QStringLiteral("1,2"), QStringLiteral("--css"),
                  dir.filePath("web/all.css"), QStringLiteral("--html"), dir.filePath("web/all.html"),
                  QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("-o"), dir.path() + QLatin1Char('/')});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QString css = QString::fromUtf8(readAll(dir.filePath("web/all.css")));
    EXPECT_EQ(declaration(css, QStringLiteral(".btn-ok"), QStringLiteral("background-image")),
              QStringLiteral(R"(image-set(url("../ok.png") 1x, url("../ok@2x.png") 2x))"));
    EXPECT_EQ(declaration(css, QStringLiteral(".btn-ok"), QStringLiteral("width")), QStringLiteral("80px"));
    EXPECT_EQ(declaration(css, QStringLiteral(".btn-u53d6-u6d88"), QStringLiteral("width")), QStringLiteral("100px"));
    EXPECT_EQ(offsetsOf(css)[QStringLiteral(".btn-u53d6-u6d88:active")], -70);
    const QString page = QString::fromUtf8(readAll(dir.filePath("web/all.html")));
    EXPECT_TRUE(page.contains(QLatin1String(R"(<html lang="en">)")));
    EXPECT_TRUE(page.contains(QLatin1String(R"(<link rel="stylesheet" href="all.css">)")));
    EXPECT_TRUE(page.contains(QLatin1String(R"(class="btn-ok" id="btn-ok">OK</button>)")));
    EXPECT_TRUE(page.contains(QStringLiteral(R"(class="btn-u53d6-u6d88" id="btn-u53d6-u6d88">取消</button>)")));
}

TEST(ToolchainOutputs, RefusedInvocationsWriteNothing)
{
    struct Case {
        const char* why;
        QStringList arguments; // DIR stands for the output folder
        const char* message;
    };
    const QStringList sprite{QStringLiteral("render"), QStringLiteral("--sprite"), QStringLiteral("-o"),
                             QStringLiteral("DIR/ok.png")};
    const Case cases[] = {
        {"css without a sprite",
         {QStringLiteral("render"), QStringLiteral("--css"), QStringLiteral("DIR/ok.css"), QStringLiteral("-o"),
          QStringLiteral("DIR/ok.png")},
         "--sprite"},
        {"css in a folder that does not exist", sprite + QStringList{"--css", "DIR/none/ok.css"}, "does not exist"},
        {"css where a folder is", sprite + QStringList{"--css", "DIR/folder"}, "a folder of that name"},
        {"a page without a sheet", sprite + QStringList{"--html", "DIR/ok.html"}, "--css"},
        {"a sheet in the sprite's place", sprite + QStringList{"--css", "DIR/ok.png"}, "a picture"},
        {"a gallery page into a missing folder", {"gallery", "--html", "DIR/none"}, "does not exist"},
        {"svg as a sprite", sprite + QStringList{"--format", "svg"}, "--sprite"},
        {"an svg sprite by its name",
         {QStringLiteral("render"), QStringLiteral("--sprite"), QStringLiteral("-o"), QStringLiteral("DIR/ok.svg")},
         "--sprite"},
        {"a bad scale in the list", sprite + QStringList{"--scale", "1,4"}, "'4' is not a scale"},
        {"a nine-patch sprite", sprite + QStringList{"--format", "9.png"}, "--sprite"},
        {"a nine-patch sprite by its name",
         {QStringLiteral("render"), QStringLiteral("--sprite"), QStringLiteral("-o"), QStringLiteral("DIR/ok.9.png")},
         "--sprite"},
        {"a style sheet of a sprite", sprite + QStringList{"--qss", "DIR/ok.qss"}, "--sprite"},
        {"a style sheet of vector pictures",
         {"render", "--format", "svg", "--qss", "DIR/ok.qss", "-o", "DIR/ok.svg"},
         "png or bmp"},
        {"a theme of nine-patches",
         {"render", "--format", "9.png", "--godot-theme", "DIR/ok.tres", "-o", "DIR/ok.png"},
         "png or bmp"},
        {"a theme where a folder is", {"render", "--godot-theme", "DIR/folder", "-o", "DIR/ok.png"}, "a folder"},
        {"a batch with a style sheet", {"batch", "DIR/none.csv", "--qss", "DIR/ok.qss"}, "render"},
        {"a negative pad", sprite + QStringList{"--nine-slice-pad", "-1"}, "from 0 to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
        const Outcome run = tavrinel(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("tavrinel: "))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"folder"});
    }
}

TEST(ToolchainOutputs, ABatchWhoseRowsShareAClassWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b")));
    QFile table(dir.filePath("buttons.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(
        QStringLiteral("text,output\nOK,%1\nOK,%2\n").arg(dir.filePath("a/Ok.png"), dir.filePath("b/ok.png")).toUtf8());
    table.close();
    const Outcome run = tavrinel({QStringLiteral("batch"), dir.filePath("buttons.csv"), QStringLiteral("--sprite"),
                                  QStringLiteral("--css"), dir.filePath("all.css"), QStringLiteral("-o"),
                                  dir.path() + QLatin1Char('/')});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains(QLatin1String(".btn-ok"))) << run.errors.toStdString();
    EXPECT_TRUE(QDir(dir.filePath("a")).isEmpty());
    EXPECT_TRUE(QDir(dir.filePath("b")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("all.css")));
}

// What the style sheet and its page are checked for before anything is drawn,
// each refusal naming the file (or option) at fault.
TEST(ToolchainOutputs, TheSheetAndPageAreRefusedWhereTheyCannotBeWritten)
{
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char* name : {"old.css", "old.html"}) {
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The URLs are relative to the sheet's folder and percent-encoded, as spriteOf gives them.
    const auto button = [](const char* className, const char* url) {
        return SpriteButton{QString::fromUtf8(className), QStringLiteral("OK"),          QSize(130, 35),
                            {ButtonLook::Normal},         {{1, QString::fromUtf8(url)}}, {}};
    };
    const std::vector<SpriteButton> two{button("btn-ok", "ok.png"), button("btn-a-b", "a%20b.png")};
    const std::vector<SpriteButton> clash{button("btn-ok", "ok.png"), button("btn-ok", "folder/OK.png")};
    struct Case {
        const char* why;
        QString css, html;
        bool force;
        const std::vector<SpriteButton>& buttons;
        QString refused; // empty: accepted
        const char* says;
    };
    const Case cases[] = {
        {"no sheet, nothing to check", {}, {}, false, clash, {}, ""},
        {"a sheet and a page to write", at("all.css"), at("all.html"), false, two, {}, ""},
        {"two buttons of one class", at("all.css"), {}, false, clash, at("all.css"), ".btn-ok"},
        {"the sheet in a picture's place", at("ok.png"), {}, false, two, at("ok.png"), "name of a picture"},
        {"the page in a picture's place, named as typed", at("all.css"), at("a b.png"), false, two, at("a b.png"),
         "name of a picture"},
        {"the page and the sheet one file", at("all.css"), at("all.css"), false, two, QStringLiteral("--html"),
         "the same file"},
        {"an existing sheet without --force", at("old.css"), {}, false, two, at("old.css"), ""},
        {"an existing page without --force", at("all.css"), at("old.html"), false, two, at("old.html"), ""},
        {"existing files with --force", at("old.css"), at("old.html"), true, two, {}, ""},
        {"a sheet where a folder is", at("folder"), {}, true, two, at("folder"), ""},
        {"a page in a missing folder", at("all.css"), at("none/all.html"), false, two, at("none/all.html"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            checkSheet(SheetOptions{c.css, c.html, c.force}, c.buttons, c.force);
            EXPECT_TRUE(c.refused.isEmpty()) << "accepted";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what, c.refused) << error.why.toStdString();
            EXPECT_FALSE(error.why.isEmpty());
            EXPECT_TRUE(error.why.contains(QString::fromUtf8(c.says))) << error.why.toStdString();
        }
    }
    // Nothing is written by the checks.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"folder", "old.css", "old.html"}));
}

TEST(NineSlice, TheMarginsKeepCornersAndBordersInEveryStyle)
{
    for (const QString& style : shippedStyles()) {
        SCOPED_TRACE(style.toStdString());
        QTemporaryDir dir;
        const Outcome run = tavrinel({QStringLiteral("render"), QStringLiteral("--style"),
                                      shippedStyleFolder() + QLatin1Char('/') + style, QStringLiteral("--text"),
                                      QString(), QStringLiteral("--size"), QStringLiteral("100x40"),
                                      QStringLiteral("--suffixes"), QStringLiteral("en"), QStringLiteral("--scale"),
                                      QStringLiteral("1,2"), QStringLiteral("--states"), kAllStates,
                                      QStringLiteral("--nine-slice"), QStringLiteral("-o"), dir.filePath("b.png")});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        const she::StyleModel model = modelOf(style);
        for (int look = 0; look < int(std::size(kStates)); ++look) {
            SCOPED_TRACE(kStates[look]);
            const QJsonObject json =
                QJsonDocument::fromJson(readAll(dir.filePath(QStringLiteral("b%1.json").arg(kSuffixes[look]))))
                    .object();
            const QJsonArray scales = json[QStringLiteral("scales")].toArray();
            ASSERT_EQ(scales.size(), 2);
            const QJsonObject one = scales[0].toObject();
            const QMargins margins(one["left"].toInt(), one["top"].toInt(), one["right"].toInt(),
                                   one["bottom"].toInt());
            const QJsonObject two = scales[1].toObject();
            EXPECT_EQ(two["image"].toString(), QStringLiteral("b%1@2x.png").arg(kSuffixes[look]));
            EXPECT_EQ(two["left"].toInt(), 2 * margins.left());
            EXPECT_EQ(two["bottom"].toInt(), 2 * margins.bottom());
            EXPECT_LT(margins.left() + margins.right(), 100);
            EXPECT_LT(margins.top() + margins.bottom(), 40);

            const she::Look resolved = she::resolveLook(
                model, she::Kind::Button, *she::stateFromName(QLatin1String(kLooks[std::size_t(look)].styleState)));
            const QImage small = argb(dir.filePath(QStringLiteral("b%1.png").arg(kSuffixes[look])));
            if (!resolved.image.isEmpty()) {
                EXPECT_EQ(json["source"].toString(), QStringLiteral("image-margins"));
                EXPECT_EQ(margins, resolved.imageMargins);
                continue;
            }
            EXPECT_EQ(json["source"].toString(), QStringLiteral("border-and-radius"));
            // Stretched along the axis its fill does not change on, the picture
            // must be what the style draws at that size.
            const bool across = resolved.fill.type == she::Fill::Type::Horizontal;
            const QSize larger = across ? QSize(100, 90) : QSize(230, 40);
            const QString wide =
                dir.filePath(QStringLiteral("%1%2.png").arg(across ? "tall" : "wide", kSuffixes[look]));
            if (!QFile::exists(wide))
                ASSERT_EQ(tavrinel({QStringLiteral("render"), QStringLiteral("--style"),
                                    shippedStyleFolder() + QLatin1Char('/') + style, QStringLiteral("--text"),
                                    QString(), QStringLiteral("--size"),
                                    QStringLiteral("%1x%2").arg(larger.width()).arg(larger.height()),
                                    QStringLiteral("--suffixes"), QStringLiteral("en"), QStringLiteral("--states"),
                                    kAllStates, QStringLiteral("-o"), dir.filePath(across ? "tall.png" : "wide.png")})
                              .status,
                          0);
            QImage stretched(larger, QImage::Format_ARGB32);
            stretched.fill(Qt::transparent);
            QPainter painter(&stretched);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            qDrawBorderPixmap(&painter, stretched.rect(), margins, QPixmap::fromImage(small));
            painter.end();
            // Anti-aliased corners come out a shade apart at another width.
            EXPECT_LE(differenceOf(stretched, argb(wide)).largest, 2);
        }
    }
}

namespace {
QJsonObject nineSliceOf(const QString& style, const QString& size, const QStringList& more = {})
{
    QTemporaryDir dir;
    const Outcome run = tavrinel(
        QStringList{QStringLiteral("render"), QStringLiteral("--style"), style, QStringLiteral("--text"), QString(),
                    QStringLiteral("--size"), size, QStringLiteral("--suffixes"), QStringLiteral("en"),
                    QStringLiteral("--states"), QStringLiteral("normal,pressed"), QStringLiteral("--sprite"),
                    QStringLiteral("--nine-slice"), QStringLiteral("-o"), dir.filePath("b.png")} +
        more);
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    QJsonObject json = QJsonDocument::fromJson(readAll(dir.filePath("b.json"))).object();
    // The picture itself, for the cases that stretch it.
    json.insert(QStringLiteral("picture"), QString::fromLatin1(readAll(dir.filePath("b.png")).toBase64()));
    return json;
}

QMargins marginsAt(const QJsonObject& json, int scale)
{
    const QJsonObject entry = json[QStringLiteral("scales")].toArray()[scale].toObject();
    return {entry["left"].toInt(), entry["top"].toInt(), entry["right"].toInt(), entry["bottom"].toInt()};
}
} // namespace

TEST(NineSlice, MarginsAlwaysLeaveAMiddleToStretch)
{
    struct Case {
        const char* style;
        const char* size;
        QStringList more;
        QMargins margins; // at scale 1
    };
    const Case cases[] = {
        // The corners' curve takes the whole height: a pixel is left between them.
        {"Soft Pastel", "130x20", {}, {11, 9, 11, 10}},
        {"Soft Pastel", "130x1", {}, {2, 0, 2, 0}},
        {"Soft Pastel", "3x3", {"--scale", "1,2"}, {1, 1, 1, 1}},
        // The pad moves each cut inwards, as far as the middle allows.
        {"Flat Light", "100x40", {"--nine-slice-pad", "3"}, {5, 5, 5, 5}},
        {"Flat Light", "20x12", {"--nine-slice-pad", "40"}, {9, 5, 10, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.size + " " + c.more.join(' ').toStdString());
        const QJsonObject json = nineSliceOf(c.style, c.size, c.more);
        const QMargins margins = marginsAt(json, 0);
        EXPECT_EQ(margins, c.margins);
        const QSize size(json["width"].toInt(), json["height"].toInt());
        for (qsizetype at = 0; at < json["scales"].toArray().size(); ++at) {
            const QJsonObject entry = json["scales"].toArray()[at].toObject();
            const QMargins scaled = marginsAt(json, int(at));
            EXPECT_LT(scaled.left() + scaled.right(), entry["width"].toInt());
            EXPECT_LT(scaled.top() + scaled.bottom(), entry["frameHeight"].toInt());
        }
        if (size.height() < 3)
            continue;
        // Stretched as a border image stretches it, the normal look has no hole across its middle.
        const QImage sprite = QImage::fromData(QByteArray::fromBase64(json["picture"].toString().toLatin1()));
        const QImage normal = sprite.copy(0, 0, size.width(), size.height());
        QImage stretched(size.width(), size.height() * 3, QImage::Format_ARGB32);
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        qDrawBorderPixmap(&painter, stretched.rect(), margins, QPixmap::fromImage(normal));
        painter.end();
        EXPECT_GT(qAlpha(stretched.pixel(size.width() / 2, stretched.height() / 2)), 200);
    }
}

TEST(NineSlice, TheDescriptionSaysWhatDoesNotStretchAndHowTheCaptionIsDrawn)
{
    const QString guide = QString::fromUtf8(readAll(QStringLiteral(TAVRINEL_SOURCE_DIR "/docs/command-line.md")));
    for (const QString& style : shippedStyles()) {
        SCOPED_TRACE(style.toStdString());
        const QJsonObject json = nineSliceOf(shippedStyleFolder() + QLatin1Char('/') + style, QStringLiteral("90x30"),
                                             {QStringLiteral("--font"), QStringLiteral(",15px,bold")});
        // The one shipped style whose fill breaks sharply at its middle.
        const bool gel = style == QLatin1String("Glossy Gel.she");
        EXPECT_EQ(json["stretches"].toBool(), !gel);
        EXPECT_EQ(json["stretchFault"].toString().contains(QLatin1String("50%")), gel);
        // The guide's table of the shipped styles says the same.
        const QString row =
            QStringLiteral("| %1 | %2")
                .arg(QFileInfo(style).completeBaseName(), gel ? QStringLiteral("no") : QStringLiteral("yes"));
        EXPECT_TRUE(guide.contains(row)) << row.toStdString();

        const she::StyleModel model = modelOf(style);
        const QJsonArray captions = json["captions"].toArray();
        ASSERT_EQ(captions.size(), 2);
        for (const QJsonValue& each : captions) {
            const QJsonObject caption = each.toObject();
            const bool pressed = caption["look"].toString() == QLatin1String("pressed");
            const she::Look look =
                she::resolveLook(model, she::Kind::Button, pressed ? she::LookState::Pressed : she::LookState::Normal);
            EXPECT_EQ(caption["colour"].toString(), look.text.name());
            EXPECT_EQ(caption["offset"].toArray(), (QJsonArray{look.textOffset.x(), look.textOffset.y()}));
            EXPECT_EQ(caption["size"].toInt(), 15);
            EXPECT_EQ(caption["weight"].toInt(), 700);
            EXPECT_FALSE(caption["face"].toString().isEmpty());
            // The caption's room lies inside the border and leaves it something.
            const QJsonObject padding = caption["padding"].toObject();
            const int border = look.border.isValid() ? look.borderWidth : 0;
            EXPECT_GE(padding["top"].toInt(), border);
            EXPECT_LT(padding["left"].toInt() + padding["right"].toInt(), 90);
            EXPECT_LT(padding["top"].toInt() + padding["bottom"].toInt(), 30);
        }
    }
    // Glossy Gel moves its caption down a pixel when pressed.
    const QJsonObject gel = nineSliceOf(QStringLiteral("Glossy Gel"), QStringLiteral("90x30"));
    EXPECT_EQ(gel["captions"].toArray()[1].toObject()["offset"].toArray(), (QJsonArray{0, 1}));
}

TEST(NinePatch, FileNamesKeepTheirNinePatchExtension)
{
    struct Case {
        QStringList arguments;
        QStringList files;
    };
    const Case cases[] = {
        {{"--format", "9.png", "-o", "DIR/ok.png"}, {"ok_normal.9.png", "ok_normal@2x.9.png"}},
        {{"-o", "DIR/ok.9.png"}, {"ok_normal.9.png", "ok_normal@2x.9.png"}},
        {{"--format", "9.png", "--nine-slice", "-o", "DIR/ok.9.png"},
         {"ok_normal.9.png", "ok_normal.json", "ok_normal@2x.9.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir dir;
        QStringList arguments{"render", "--states", "normal", "--suffixes", "en", "--scale", "1,2"};
        arguments += c.arguments;
        arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
        const Outcome run = tavrinel(arguments);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), c.files);
        // One pixel of frame around the picture.
        EXPECT_EQ(QImage(dir.filePath("ok_normal@2x.9.png")).size(), QSize(262, 72));
    }
}

TEST(EngineFiles, AFullDiskWritesNoPartOfThemAndSaysSo)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this system lets the test mount no file system";
    // The pictures go elsewhere; what is left of the small disk holds no sheet.
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(4096, 'x')) == 4096) {
    }
    filler.close();
    for (const char* option : {"--qss", "--godot-theme"}) {
        SCOPED_TRACE(option);
        const QString file = folder + (QLatin1String(option) == QLatin1String("--qss") ? "/b.qss" : "/b.tres");
        const Outcome run = tavrinel({QStringLiteral("render"), QStringLiteral("--text"), QString(),
                                      QStringLiteral("--suffixes"), QStringLiteral("en"), QString::fromLatin1(option),
                                      file, QStringLiteral("--force"), QStringLiteral("-o"), dir.filePath("b.png")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.contains(file + QStringLiteral(": the disk is full"))) << run.errors.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("filler")});
    }
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

TEST(EngineFiles, TheGodotThemeCarriesTheCaptionsFaceInAFileOfItsOwn)
{
    struct Case {
        QStringList font;
        const char* file; // beside the theme
        const char* family;
        int size;
    } const cases[] = {
        // The default face, one face out of a collection of ten.
        {{}, "NotoSansCJKSC-Regular.otf", "Noto Sans CJK SC", 12},
        {{QStringLiteral("--font"), QStringLiteral("DejaVu Sans,14px,bold")}, "DejaVuSans-Bold.ttf", "DejaVu Sans", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const Outcome run =
            tavrinel(QStringList{QStringLiteral("render"), QStringLiteral("--text"), QStringLiteral("OK"),
                                 QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--godot-theme"),
                                 dir.filePath("b.tres"), QStringLiteral("-o"), dir.filePath("b.png")} +
                     c.font);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        QFile theme(dir.filePath("b.tres"));
        ASSERT_TRUE(theme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(theme.readAll());
        const QRegularExpressionMatch data =
            QRegularExpression(QStringLiteral(R"re(\[ext_resource path="([^"]+)" type="DynamicFontData" id=(\d+)\])re"))
                .match(text);
        ASSERT_TRUE(data.hasMatch()) << text.toStdString();
        EXPECT_EQ(data.captured(1), QLatin1String(c.file));
        const QRegularExpressionMatch font =
            QRegularExpression(QStringLiteral(R"re(\[sub_resource type="DynamicFont" id=(\d+)\]\nsize = (\d+)\n)re"
                                              R"re(font_data = ExtResource\( (\d+) \))re"))
                .match(text);
        ASSERT_TRUE(font.hasMatch()) << text.toStdString();
        EXPECT_EQ(font.captured(2).toInt(), c.size);
        EXPECT_EQ(font.captured(3), data.captured(2));
        EXPECT_TRUE(text.contains(QStringLiteral("Button/fonts/font = SubResource( %1 )").arg(font.captured(1))));
        // The file is a font of the one face.
        QFile face(dir.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(face.open(QIODevice::ReadOnly));
        const int id = QFontDatabase::addApplicationFontFromData(face.readAll());
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QString::fromLatin1(c.family)});
        QFontDatabase::removeApplicationFont(id);
    }
}

TEST(Svg, EveryStyleParsesAndRasterisesLikeThePng)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is missing";
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    for (const QString& style : shippedStyles()) {
        SCOPED_TRACE(style.toStdString());
        QTemporaryDir dir;
        const QStringList common{
            QStringLiteral("render"), QStringLiteral("--style"),  shippedStyleFolder() + QLatin1Char('/') + style,
            QStringLiteral("--text"), QStringLiteral("OK"),       QStringLiteral("--suffixes"),
            QStringLiteral("en"),     QStringLiteral("--states"), kAllStates};
        ASSERT_EQ(tavrinel(common + QStringList{QStringLiteral("-o"), dir.filePath("b.png")}).status, 0);
        const Outcome run = tavrinel(common + QStringList{QStringLiteral("-o"), dir.filePath("b.svg")});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        for (const char* suffix : kSuffixes) {
            SCOPED_TRACE(suffix);
            const QString svg = dir.filePath(QStringLiteral("b%1.svg").arg(QLatin1String(suffix)));
            QProcess lint;
            lint.start(xmllint, {QStringLiteral("--noout"), svg});
            lint.waitForFinished();
            EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

            const QImage png = argb(dir.filePath(QStringLiteral("b%1.png").arg(QLatin1String(suffix))));
            QSvgRenderer renderer(svg);
            ASSERT_TRUE(renderer.isValid());
            QImage drawn(png.size(), QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            renderer.render(&painter);
            painter.end();
            const Difference qt = differenceOf(drawn, png);
            QProcess convert;
            const QString rasterised = dir.filePath(QStringLiteral("r%1.png").arg(QLatin1String(suffix)));
            convert.start(rsvg, {QStringLiteral("-o"), rasterised, svg});
            convert.waitForFinished();
            EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
            const Difference librsvg = differenceOf(argb(rasterised), png);
            // Qt draws the text as the PNG has it; librsvg sets it with its own
            // shaping and hinting, a pixel or so apart.
            EXPECT_LT(qt.far, 0.01);
            EXPECT_LT(qt.mean, 2.0);
            EXPECT_LT(librsvg.far, 0.03);
            EXPECT_LT(librsvg.mean, 4.0);
        }
    }
}

TEST(Svg, CaptionsAreCentredTextInTheirFacesOrOutlinesThatNeedNoFont)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    // A font configuration that knows no font at all: a viewer without the caption's face.
    QFile config(dir.filePath("fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                     .arg(dir.filePath("cache"))
                     .toUtf8());
    config.close();
    auto rasterise = [&](const QString& svg, bool withFonts) {
        QProcess convert;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!withFonts)
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        convert.setProcessEnvironment(environment);
        const QString out = svg + (withFonts ? QStringLiteral(".fonts.png") : QStringLiteral(".bare.png"));
        convert.start(rsvg, {QStringLiteral("-o"), out, svg});
        convert.waitForFinished();
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        return argb(out);
    };
    // Each pixel the mean of its 3x3 neighbours: the renderers' hinting moves
    // an edge by a fraction of a pixel, a missing or misplaced glyph moves more.
    auto softened = [](const QImage& image) {
        QImage out(image.size(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                int sum[4] = {0, 0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!image.rect().contains(x + dx, y + dy))
                            continue;
                        const QRgb p = image.pixel(x + dx, y + dy);
                        sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                        ++n;
                    }
                }
                out.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
            }
        }
        return out;
    };
    struct Case {
        const char* caption;
        QStringList options;
        int lines;
        const char* families; // as the document names them
    } const cases[] = {
        {"Hello 示例", {}, 1, "'Noto Sans CJK SC', 'DejaVu Sans', sans-serif"},
        {"Two lines of 按钮 caption", {"--size", "90x50"}, 2, "'Noto Sans CJK SC', 'DejaVu Sans', sans-serif"},
        {"Serif", {"--font", "DejaVu Serif,16px,bold"}, 1, "'DejaVu Serif', serif"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString stem = dir.filePath(QString::number(++index));
        const QStringList common =
            QStringList{QStringLiteral("render"),   QStringLiteral("--text"), QString::fromUtf8(c.caption),
                        QStringLiteral("--states"), QStringLiteral("normal"), QStringLiteral("--suffixes"),
                        QStringLiteral("en")} +
            c.options;
        ASSERT_EQ(tavrinel(common + QStringList{QStringLiteral("-o"), stem + QStringLiteral(".png")}).status, 0);
        ASSERT_EQ(tavrinel(common + QStringList{QStringLiteral("-o"), stem + QStringLiteral("t.svg")}).status, 0);
        ASSERT_EQ(tavrinel(common + QStringList{QStringLiteral("--text-as-paths"), QStringLiteral("-o"),
                                                stem + QStringLiteral("p.svg")})
                      .status,
                  0);
        const QImage png = argb(stem + QStringLiteral("_normal.png"));
        const QString text = stem + QStringLiteral("t_normal.svg");
        const QString paths = stem + QStringLiteral("p_normal.svg");

        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString document = QString::fromUtf8(file.readAll());
        static const QRegularExpression element(QStringLiteral(R"(<text [^>]*>)"));
        int count = 0;
        for (const QRegularExpressionMatch& match : element.globalMatch(document)) {
            ++count;
            EXPECT_TRUE(match.captured(0).contains(QStringLiteral("text-anchor=\"middle\"")));
            EXPECT_TRUE(
                match.captured(0).contains(QStringLiteral("font-family=\"%1\"").arg(QString::fromUtf8(c.families))))
                << match.captured(0).toStdString();
        }
        EXPECT_EQ(count, c.lines);
        QFile outlines(paths);
        ASSERT_TRUE(outlines.open(QIODevice::ReadOnly));
        EXPECT_FALSE(outlines.readAll().contains("<text"));

        // Set in its face where the face is installed, and as outlines where no
        // font is, the caption lies where the PNG has it; as text with no font
        // it does not, which shows that nothing else could have drawn it.
        const QImage wanted = softened(png);
        const Difference inFace = differenceOf(softened(rasterise(text, true)), wanted);
        const Difference outlined = differenceOf(softened(rasterise(paths, false)), wanted);
        const Difference missing = differenceOf(softened(rasterise(text, false)), wanted);
        EXPECT_LT(inFace.far, 0.005);
        EXPECT_LT(inFace.mean, 6.0);
        EXPECT_LT(outlined.far, 0.005);
        EXPECT_LT(outlined.mean, 6.0);
        EXPECT_GT(missing.far, 0.02);
    }
}

TEST(HtmlGallery, ARowOfLiveButtonsPerStyleAndARefusedStyleLeftOut)
{
    QTemporaryDir dir;
    QTemporaryDir styles;
    std::vector<GalleryStyle> chosen;
    for (const char* name : {"Glossy Gel", "墨竹", "Walnut Panel"})
        chosen.push_back(
            {QString::fromUtf8(name), shippedStyleFolder() + QStringLiteral("/%1.she").arg(QString::fromUtf8(name))});
    QFile broken(styles.filePath("broken.she"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(".SHE 1\n[button\n");
    broken.close();
    chosen.push_back({QStringLiteral("Broken"), broken.fileName()});
    ButtonJob button;
    button.text = QStringLiteral("OK");
    button.size = QSize(90, 30);
    button.font = QFont();
    EXPECT_EQ(writeHtmlGallery(dir.path(), chosen, button), 1);

    const QString page = QString::fromUtf8(readAll(dir.filePath("index.html")));
    EXPECT_EQ(page.count(QLatin1String("<h2>")), 3);
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>墨竹</h2>")));
    EXPECT_FALSE(page.contains(QLatin1String("Broken")));
    const QString css = QString::fromUtf8(readAll(dir.filePath("gallery.css")));
    for (const char* name : {"glossy-gel", "u58a8-u7af9", "walnut-panel"}) {
        SCOPED_TRACE(name);
        const QString selector = QStringLiteral(".btn-%1").arg(QLatin1String(name));
        EXPECT_TRUE(page.contains(QStringLiteral("id=\"btn-%1\"").arg(QLatin1String(name))));
        EXPECT_EQ(declaration(css, selector, QStringLiteral("background-image")),
                  QStringLiteral(R"(image-set(url("%1.png") 1x, url("%1@2x.png") 2x))").arg(QLatin1String(name)));
        // Every look, and a toggle button that is on to show the checked ones.
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("%1@2x.png").arg(QLatin1String(name)))).size(),
                  QSize(180, 60 * int(kLooks.size())));
        EXPECT_TRUE(page.contains(
            QStringLiteral(R"(<button type="button" class="btn-%1" aria-pressed="true">OK)").arg(QLatin1String(name))));
    }

    // More style files than are kept loaded at once: each is drawn in its own look.
    std::vector<GalleryStyle> many;
    QTemporaryDir manyStyles;
    for (int i = 0; i < 20; ++i) {
        const QString copy = manyStyles.filePath(QStringLiteral("s%1.she").arg(i));
        ASSERT_TRUE(
            QFile::copy(shippedStyleFolder() + QString::fromUtf8(i % 2 ? "/Glossy Gel.she" : "/墨竹.she"), copy));
        many.push_back({QStringLiteral("s%1").arg(i), copy});
    }
    QTemporaryDir manyDir;
    EXPECT_EQ(writeHtmlGallery(manyDir.path(), many, button), 0);
    EXPECT_EQ(QImage(manyDir.filePath("s0.png")), QImage(manyDir.filePath("s18.png")));
    EXPECT_EQ(QImage(manyDir.filePath("s1.png")), QImage(manyDir.filePath("s19.png")));
    EXPECT_NE(QImage(manyDir.filePath("s0.png")), QImage(manyDir.filePath("s1.png")));

    // Again without --force: refused before anything is replaced.
    const QByteArray before = readAll(dir.filePath("index.html"));
    EXPECT_THROW(writeHtmlGallery(dir.path(), chosen, button), UsageError);
    EXPECT_EQ(readAll(dir.filePath("index.html")), before);
    // The command ends its styles before the application; so does the test.
    releaseStyles();
}
