// Importing a look from CSS: the cascade for one element (what wins, what is
// inherited, custom properties, values), the style it writes, and the refusals
// of bad input.

#include "cli/css_cascade.h"
#include "cli/css_import.h"
#include "style/engine/checker.h"
#include "support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace css;

// A small framework: variables on :root, a base class and a variant, states, media, shorthands.
const char* const kFramework = R"css(
:root { --brand: #0d6efd; --brand-rgb: 13, 110, 253; --radius: .375rem; font-size: 20px; }
@media (prefers-color-scheme: dark) { :root { --brand: #6ea8fe; } }
@media (min-width: 600px) { .btn { text-transform: uppercase; } }
body { font-family: "Fira Sans", sans-serif; color: #212529; letter-spacing: .05em; }
button { font-family: inherit; }
.btn {
  --btn-bg: transparent; --btn-border: var(--missing, #6c757d);
  padding: .5rem 1em; border: 1px solid var(--btn-border); border-radius: var(--radius);
  background-color: var(--btn-bg); color: var(--btn-color, #212529); font-weight: 400;
}
.btn-primary { --btn-bg: var(--brand); --btn-color: #fff; }
.btn:hover { background-color: color-mix(in srgb, var(--btn-bg) 50%, white); }
.btn:first-child:active { background-color: rgb(10 88 202 / 100%); border-left-width: 3px; }
.btn.active, .btn[aria-pressed="true"] { background-color: #0a58ca; }
.btn:disabled, .btn[disabled] { opacity: .65; pointer-events: none; }
.btn:focus-visible { outline: 0; box-shadow: 0 0 0 .25rem rgba(var(--brand-rgb), .5); }
.btn-primary:not(.btn-lg) { font-weight: 600; }
.btn-group > .btn { border-radius: 0; }
.btn { color: #fff !important; }
.btn.btn-primary { color: black; }
.loop { --a: var(--b); --b: var(--a); color: var(--a); }
)css";

struct Result {
    ComputedStyle style;
    QList<Problem> problems;
};

Result computeFor(const QStringList& classes, const QStringList& states,
                  const QString& scheme = QStringLiteral("light"), const QHash<QString, QString>& attributes = {})
{
    const StyleSheet sheet = parseStyleSheet(QString::fromUtf8(kFramework), QStringLiteral("f.css"));
    EXPECT_TRUE(sheet.errors.isEmpty());
    const Cascade cascade(sheet.rules, scheme);
    Result result;
    const Element html{QStringLiteral("html"), {}, {}, {}, nullptr};
    const ComputedStyle root = cascade.compute(html, nullptr, &result.problems);
    const Element body{QStringLiteral("body"), {}, {}, {}, &html};
    const ComputedStyle bodyStyle = cascade.compute(body, &root, &result.problems);
    Element button{QStringLiteral("button"), classes, attributes, {}, &body};
    for (const QString& state : states)
        button.states.insert(state);
    result.style = cascade.compute(button, &bodyStyle, &result.problems);
    return result;
}

struct CascadeCase {
    const char* what;
    QStringList classes;
    QStringList states;
    const char* property;
    const char* expected;
    const char* scheme = "light";
};

TEST(ImportCss, TheCascadeForOneElementGivesWhatABrowserComputes)
{
    const std::vector<CascadeCase> cases{
        {"custom property through a variant class", {"btn", "btn-primary"}, {}, "background-color", "#0d6efd"},
        {"no variant: the base class's own variable", {"btn"}, {}, "background-color", "transparent"},
        {"a fallback where the variable is missing", {"btn"}, {}, "border-top-color", "#6c757d"},
        {"shorthand split into sides, rem from the root's font size", {"btn"}, {}, "padding-top", "10px"},
        {"em counts in the element's own font size", {"btn"}, {}, "padding-left", "20px"},
        {"radius through a variable in rem", {"btn"}, {}, "border-bottom-right-radius", "7.5px"},
        {"font family inherited from body through inherit", {"btn"}, {}, "font-family", "\"Fira Sans\", sans-serif"},
        {"letter-spacing inherited, counted in body's em", {"btn"}, {}, "letter-spacing", "1px"},
        {"font size inherited from the root", {"btn"}, {}, "font-size", "20px"},
        {":not() and specificity: the variant's weight wins", {"btn", "btn-primary"}, {}, "font-weight", "600"},
        {"!important wins over a more specific rule", {"btn", "btn-primary"}, {}, "color", "#fff"},
        {"media other than the colour scheme is ignored", {"btn"}, {}, "text-transform", ""},
        {"hover mixes the colour",
         {"btn", "btn-primary"},
         {"hover"},
         "background-color",
         "color-mix(in srgb, #0d6efd 50%, white)"},
        {"active with :first-child", {"btn"}, {"hover", "active"}, "background-color", "rgb(10 88 202 / 100%)"},
        {"a longhand after its shorthand", {"btn"}, {"hover", "active"}, "border-left-width", "3px"},
        {"and the other sides keep the shorthand's", {"btn"}, {"hover", "active"}, "border-top-width", "1px"},
        {"disabled", {"btn"}, {"disabled"}, "opacity", ".65"},
        {"focus-visible ring with a variable inside rgba()",
         {"btn"},
         {"focus", "focus-visible"},
         "box-shadow",
         "0 0 0 5px rgba(13, 110, 253, .5)"},
        {"a toggle that is on", {"btn", "active"}, {}, "background-color", "#0a58ca"},
        {"a rule needing a parent does not match", {"btn"}, {}, "border-top-left-radius", "7.5px"},
        {"dark scheme media", {"btn", "btn-primary"}, {}, "background-color", "#6ea8fe", "dark"},
    };
    for (const CascadeCase& c : cases) {
        const Result r = computeFor(c.classes, c.states, QLatin1String(c.scheme));
        EXPECT_EQ(r.style.properties.value(QLatin1String(c.property)).text.toStdString(), std::string(c.expected))
            << c.what;
    }
    // The attribute form of a toggle matches as the class does.
    const Result pressed = computeFor({"btn"}, {}, QStringLiteral("light"), {{"aria-pressed", "true"}});
    EXPECT_EQ(pressed.style.properties.value("background-color").text, "#0a58ca");
    // Where a value came from, for warnings.
    const Value padding = computeFor({"btn"}, {}).style.properties.value("padding-top");
    EXPECT_EQ(padding.where.file, "f.css");
    EXPECT_EQ(padding.where.line, 9);
    EXPECT_EQ(padding.where.column, 3);
}

TEST(ImportCss, ACustomPropertyLoopIsFoundAndNamed)
{
    const Result r = computeFor({"loop"}, {});
    ASSERT_EQ(r.problems.size(), 2);
    EXPECT_TRUE(r.problems.at(0).message.contains("--a"));
    EXPECT_TRUE(r.problems.at(1).message.contains("--b"));
    EXPECT_EQ(r.problems.at(0).where.line, 22);
    // The property that reads the loop is unset: it inherits body's colour.
    EXPECT_EQ(r.style.properties.value("color").text, "#212529");
}

TEST(ImportCss, ColoursAndLengthsInEveryFormFrameworksWrite)
{
    struct Colour {
        const char* text;
        QColor expected;
    };
    const std::vector<Colour> colours{
        {"#0d6efd", QColor(13, 110, 253)},
        {"#fff", QColor(255, 255, 255)},
        {"#0d6efd80", QColor(13, 110, 253, 128)},
        {"rgba(13, 110, 253, .5)", QColor(13, 110, 253, 128)},
        {"rgb(13 110 253 / 50%)", QColor(13, 110, 253, 128)},
        {"hsl(0, 100%, 50%)", QColor(255, 0, 0)},
        {"RebeccaPurple", QColor(102, 51, 153)},
        {"transparent", QColor(0, 0, 0, 0)},
        {"currentColor", QColor(1, 2, 3)},
        {"color-mix(in srgb, #000 25%, #fff)", QColor(191, 191, 191)},
        {"color-mix(in srgb, red, blue)", QColor(128, 0, 128)},
    };
    for (const Colour& c : colours) {
        bool ok = false;
        const QColor parsed = parseColour(QLatin1String(c.text), QColor(1, 2, 3), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_LE(std::abs(parsed.red() - c.expected.red()) + std::abs(parsed.green() - c.expected.green()) +
                      std::abs(parsed.blue() - c.expected.blue()) + std::abs(parsed.alpha() - c.expected.alpha()),
                  3)
            << c.text << " gave " << parsed.name(QColor::HexArgb).toStdString();
    }
    for (const char* bad : {"#12345", "rgb(1, 2)", "notacolour", "color-mix(red, blue)"}) {
        bool ok = true;
        parseColour(QLatin1String(bad), Qt::black, &ok);
        EXPECT_FALSE(ok) << bad;
    }
    struct Length {
        const char* text;
        double px;
    };
    for (const Length& l : std::vector<Length>{{"12px", 12},
                                               {".5rem", 8},
                                               {"1.5em", 15},
                                               {"calc(1rem + 2px)", 18},
                                               {"calc(2 * (1em - 2px))", 16},
                                               {"0", 0},
                                               {"12pt", 16},
                                               {"max(1px, 0.0625em)", 1},
                                               {"calc(1em - max(2px, .5em))", 5},
                                               {"clamp(2px, 1rem, 12px)", 12}}) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(lengthInPixels(QLatin1String(l.text), 10, 16, &ok), l.px) << l.text;
        EXPECT_TRUE(ok) << l.text;
    }
}

TEST(ImportCss, SyntaxABrowserSkipsIsSkippedAndTheRestRead)
{
    const StyleSheet sheet = parseStyleSheet(QStringLiteral("/* c */ @charset \"utf-8\";\n"
                                                            "@font-face { font-family: x; src: url(a;b.woff) }\n"
                                                            "@supports (display: grid) { .a { color: red } }\n"
                                                            ".b { color: blue; ; garbage; width: 1px !IMPORTANT }\n"
                                                            ".c{color:green"),
                                             QStringLiteral("s.css"));
    ASSERT_EQ(sheet.rules.size(), 3);
    EXPECT_EQ(sheet.rules.at(0).selectors, ".a");
    EXPECT_EQ(sheet.rules.at(1).declarations.size(), 2);
    EXPECT_TRUE(sheet.rules.at(1).declarations.at(1).important);
    EXPECT_EQ(sheet.rules.at(1).declarations.at(1).value, "1px");
    ASSERT_EQ(sheet.errors.size(), 2); // "garbage" and the unclosed block
    EXPECT_EQ(sheet.errors.at(0).where.line, 4);
}

// The command as a user runs it.
struct CommandRun {
    int status;
    QString errors;
};

CommandRun importCommand(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"),
                  QStringList{QStringLiteral("import-css")} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(ImportCss, TheWrittenStyleIsCheckedCleanAndSaysWhatItCouldNotExpress)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("f.css"), QByteArray(kFramework) + ".btn { text-decoration: underline; }\n");
    const QString out = dir.filePath("out.she");
    const CommandRun run = importCommand({dir.filePath("f.css"), "--class", "btn btn-primary", "-o", out});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(dir.filePath("f.css") + ":23:8: warning: text-decoration"))
        << run.errors.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray style = file.readAll();
    for (const she::Diagnostic& d : she::checkStyle(style))
        EXPECT_NE(d.severity, she::Diagnostic::Severity::Error) << d.message.toStdString();
    EXPECT_TRUE(style.contains("[button]\nfill = #0d6efd\n"));
    EXPECT_TRUE(style.contains("[button:disabled]\nopacity = 0.65\n"));
}

TEST(ImportCss, BadInputGetsALineEachAndNoStyle)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("f.css"), kFramework);
    writeFile(dir.filePath("binary.css"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    writeFile(dir.filePath("prose.css"), "This is a letter, not a style sheet.\n");
    writeFile(dir.filePath("huge.css"), QByteArray(10 * 1024 * 1024, ' '));
    mkfifo(dir.filePath("fifo.css").toLocal8Bit().constData(), 0600);
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const std::vector<Case> cases{
        {{"missing.css", "--class", "btn"}, "missing.css: no such file"},
        {{"binary.css", "--class", "btn"}, "binary.css: not a CSS file"},
        {{"prose.css", "--class", "btn"}, "prose.css: not CSS: it holds no rules"},
        {{"huge.css", "--class", "btn"}, "huge.css: larger than 8 MiB"},
        {{"fifo.css", "--class", "btn"}, "fifo.css: not a regular file"},
        {{"f.css", "--class", "card"}, "no rule matches <button class=\"card\">"},
        {{"f.css", "--class", "loop"}, "f.css:22:9: error: the custom property --a refers to itself"},
        {{"f.css", "--class", "btn", "--scheme", "sepia"}, "the scheme is light or dark"},
        {{"f.css", "--element", "table"}, "no rule matches <table class=\"\">"},
    };
    for (const Case& c : cases) {
        QStringList arguments;
        for (const QString& a : c.arguments)
            arguments.append(a.endsWith(".css") ? dir.filePath(a) : a);
        const QString out = dir.filePath("out.she");
        const CommandRun run = importCommand(arguments + QStringList{"-o", out});
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message))) << c.message << "\n" << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.message;
    }
}

} // namespace

namespace {

// Frameworks' primary buttons put white on a blue of middle brightness (Bootstrap's #0d6efd: 4.50:1, black
// 4.67:1): neither end reaches the engine's margin there, and the designer's white must stay.
TEST(ImportCss, AWhiteCaptionOnAMiddleBlueStaysWhite)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("blue.she"), ".SHE 1\n[button]\nfill = #0d6efd\nborder = none\ntext = #ffffff\n");
    QProcess process;
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"),
                  {"render", "--style", dir.filePath("blue.she"), "--text", "MMMM", "--states", "normal", "--format",
                   "png", "-o", dir.filePath("b.png")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage image(dir.filePath("b_正常.png"));
    ASSERT_FALSE(image.isNull());
    int lightest = 0, darkest = 255 * 3;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            lightest = std::max(lightest, c.red() + c.green() + c.blue());
            darkest = std::min(darkest, c.red() + c.green() + c.blue());
        }
    }
    EXPECT_GT(lightest, 600) << "the caption is not white";
    EXPECT_GE(darkest, 13 + 110 + 253 - 3) << "the caption was turned dark";
}

} // namespace

namespace {

QImage renderNormal(const QString& style, const QStringList& extra)
{
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"),
                  QStringList{"render", "--style", style, "--text", "OK", "--states", "normal", "--format", "png", "-o",
                              dir.filePath("b.png")} +
                      extra);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage(dir.filePath("b_正常.png"));
}

// An imported style names the framework's face; the files show it unless the user chose a font.
TEST(ImportCss, TheStylesFaceReachesTheFilesUnlessAFontIsChosen)
{
    QTemporaryDir dir;
    const QByteArray plain = ".SHE 1\n[button]\nfill = #212529\nborder = none\ntext = #ffffff\n";
    writeFile(dir.filePath("plain.she"), plain);
    writeFile(dir.filePath("faced.she"), plain + "font = 700 20px \"DejaVu Sans\"\n");
    const QImage faced = renderNormal(dir.filePath("faced.she"), {});
    const QImage unfaced = renderNormal(dir.filePath("plain.she"), {});
    ASSERT_FALSE(faced.isNull());
    EXPECT_NE(faced, unfaced);
    // Bold 20 px letters cover far more of the button than the window's 12 px caption face.
    const auto inked = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) > 128 && qAlpha(image.pixel(x, y)) == 255;
        return count;
    };
    EXPECT_GT(inked(faced), 2 * inked(unfaced));
    const QStringList chosen{"--font", "DejaVu Sans,9"};
    EXPECT_EQ(renderNormal(dir.filePath("faced.she"), chosen), renderNormal(dir.filePath("plain.she"), chosen));
}

} // namespace
