// Writing styles: the key table against the guide, the checker's findings, the
// commands check, new-style and gallery, the list following its folder and the
// style in use following its file.

#include "cli/authoring.h"
#include "cli/subcommands.h"
#include "render/button_render.h"
#include "style/engine/checker.h"
#include "style/engine_binding.h"
#include "style/live_reload.h"
#include "support.h"
#include "test_style_support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace she;

QString readText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The cells of the rows of the guide's table that follows a heading.
std::vector<QStringList> guideTable(const QString& heading)
{
    const QString guide = readText(QStringLiteral(TAVRINEL_SOURCE_DIR "/docs/style-format.md"));
    const qsizetype at = guide.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
    EXPECT_GE(at, 0) << heading.toStdString();
    std::vector<QStringList> rows;
    bool inTable = false;
    for (const QString& line : guide.mid(at + heading.size() + 2).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        QStringList cells = line.split(QLatin1Char('|'));
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        if (!cells.constFirst().startsWith(QLatin1Char('`')))
            continue; // the heading and its rule
        rows.push_back(cells);
    }
    return rows;
}

QStringList quoted(const QString& text)
{
    QStringList words;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("`([^`]*)`")).globalMatch(text))
        words << match.captured(1);
    return words;
}

TEST(StyleKeys, TheGuideListsTheTableOfKeys)
{
    const std::map<ValueType, QString> valueText{
        {ValueType::Fill, "a colour, a gradient or `none`"},
        {ValueType::ColourOrNone, "a colour or `none`"},
        {ValueType::Colour, "a colour"},
        {ValueType::Number, "whole number"},
        {ValueType::Offset, "one or two whole numbers"},
        {ValueType::Margins, "one or four whole numbers"},
        {ValueType::ImageName, "the name of an embedded image, or `none`"},
        {ValueType::SectionName, "`kind` or `kind:state`"},
        {ValueType::Corners, "one to four lengths"},
        {ValueType::Length, "a length"},
        {ValueType::Fraction, "a number or a percentage"},
        {ValueType::Box, "one to four lengths"},
        {ValueType::BoxShadow, "`none` or a comma list of `[inset] X Y BLUR SPREAD COLOUR`"},
        {ValueType::TextShadow, "`none` or a comma list of `X Y BLUR COLOUR`"},
        {ValueType::Outline, "`WIDTH COLOUR` or `none`"},
        {ValueType::Font, "`[weight] SIZEpx FAMILY[, FAMILY…]`"},
    };
    const auto rows = guideTable(QStringLiteral("## Keys"));
    ASSERT_EQ(rows.size(), styleKeys().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KeyRow& key = styleKeys()[i];
        const QStringList& row = rows[i];
        SCOPED_TRACE(key.name);
        ASSERT_EQ(row.size(), 5);
        EXPECT_EQ(row[0], QStringLiteral("`%1`").arg(QLatin1String(key.name)));
        if (key.type == ValueType::Choice) {
            QStringList choices;
            for (const QString& word : QString::fromLatin1(key.choices).split('|'))
                choices << QStringLiteral("`%1`").arg(word);
            EXPECT_EQ(row[1],
                      QStringLiteral("%1 or %2").arg(choices.mid(0, choices.size() - 1).join(", "), choices.back()));
        } else {
            EXPECT_EQ(row[1], valueText.at(key.type));
        }
        EXPECT_EQ(row[2], key.low != key.high
                              ? QStringLiteral("%1 to %2").arg(key.low).arg(key.high).replace('-', QChar(0x2212))
                              : QString());
        if (key.fallback) {
            EXPECT_EQ(row[3], QStringLiteral("`%1`").arg(QLatin1String(key.fallback)));
        } else {
            EXPECT_FALSE(row[3].startsWith('`')) << "a default the engine works out is no value";
        }
    }

    // Which kinds draw with which keys, and which kind each falls back on.
    const auto kinds = guideTable(QStringLiteral("## Kinds"));
    ASSERT_EQ(kinds.size(), std::size_t(kKindCount));
    for (const QStringList& row : kinds) {
        const QString name = quoted(row[0]).value(0);
        SCOPED_TRACE(name.toStdString());
        const std::optional<Kind> kind = kindFromName(name);
        ASSERT_TRUE(kind);
        QStringList uses;
        const QStringList named = quoted(row[2]);
        for (const KeyRow& key : styleKeys()) {
            const bool listed = named.contains(QLatin1String(key.name));
            if (key.type != ValueType::SectionName && (row[2].startsWith("all") ? !listed : listed))
                uses << QLatin1String(key.name);
        }
        QStringList drawn;
        for (const KeyRow& key : styleKeys())
            if (key.type != ValueType::SectionName && (key.kinds & kindBit(*kind)))
                drawn << QLatin1String(key.name);
        EXPECT_EQ(uses, drawn);
        const std::optional<Kind> parent = kindParent(*kind);
        EXPECT_EQ(quoted(row[3]).value(0), parent ? QLatin1String(kindName(*parent)) : QString());
    }
}

TEST(StyleChecker, EveryProblemAtItsLineAndColumn)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"clean", ".SHE 1\n[button]\nfill = #ffffff\ntext = #000000\n", {}},
        {"every fault, not the first",
         ".SHE 1\n[button]\nfill = #12345\nradius = ten\n  border =  vertical #fff, #zzz\n",
         {"F:3:8: error: \"#12345\" is not a colour", "F:4:10: error: \"ten\" is not a length in pixels",
          "F:5:13: error: \"vertical #fff, #zzz\" is not a colour"}},
        {"gradient stop",
         ".SHE 1\n[button]\nfill = vertical 0 #ffffff, 1 #ggg\ntext = #000000\n",
         {"F:3:30: error: \"#ggg\" is not a colour"}},
        {"misspelt names",
         ".SHE 1\nnmae = x\n[buton]\nfill = red\n[button:hovr]\n[button]\nbordr = red\ncolour = red\n",
         {"F:2:1: warning: unknown key 'nmae' before the first section (did you mean 'name'?); it is ignored",
          "F:3:2: warning: unknown kind 'buton' (did you mean 'button'?); the section is skipped",
          "F:5:9: warning: unknown state 'hovr' (did you mean 'hover'?); the section is skipped",
          "F:7:1: warning: unknown key 'bordr' (did you mean 'border'?); it is ignored",
          "F:8:1: warning: unknown key 'colour'; it is ignored"}},
        {"a key twice, even across a section named twice",
         ".SHE 1\n[edit]\nradius = 1\n[button]\nradius = 2\n[edit]\nRadius = 3\n",
         {"F:7:1: warning: 'radius' is given twice in [edit] (first on line 3); the last value counts"}},
        {"keys without effect",
         ".SHE 1\n[label]\nfill = red\ntext = #000000\n[checked]\n[check:disabled]\nmark = red\n",
         {"F:3:1: warning: 'fill' has no effect in [label]: nothing drawn from that section uses it",
          "F:7:1: warning: 'mark' has no effect in [check:disabled]: nothing drawn from that section uses it"}},
        {"a mark of [check] reaches the tick while there is no [checked]", ".SHE 1\n[check]\nmark = red\n", {}},
        {"the looks of toggle and default buttons",
         ".SHE 1\n[button:checked:hovr]\n[button:chekced]\n[button:checked:pressed]\nfill = #dddddd\ntext = "
         "#cccccc\n[edit:checked]\nfill = red\n[button:default]\nfill = #ffffff\n",
         {"F:2:9: warning: unknown state 'checked:hovr' (did you mean 'checked:hover'?); the section is skipped",
          "F:3:9: warning: unknown state 'chekced' (did you mean 'checked'?); the section is skipped",
          "F:6:1: warning: text #cccccc on #dddddd in [button:checked:pressed] has a contrast of 1.2:1, below 3:1",
          "F:8:1: warning: 'fill' has no effect in [edit:checked]: nothing drawn from that section uses it"}},
        {"faint texts, once per text and background",
         ".SHE 1\n[window]\nfill = #ffffff\n[label]\ntext = #dddddd\n[button]\nfill = vertical #000000, "
         "#999999\ntext = #777777\n[button:disabled]\ntext = #eeeeee\n",
         {"F:5:1: warning: text #dddddd on #ffffff in [label] has a contrast of 1.4:1, below 3:1",
          "F:8:1: warning: text #777777 on #999999 in [button] has a contrast of 1.6:1, below 3:1"}},
        {"images: damaged, missing, and a use of a damaged one told no more",
         ".SHE 1\n[image a]\nnot base64!\n[button]\nimage = a\n[edit]\nimage = b\n",
         {"F:2:1: error: image a is not base64 text", "F:7:9: error: no image is named b"}},
        {"a loop",
         ".SHE 1\n[button]\ninherits = edit\n[edit]\ninherits = button\n",
         {"F:3:1: error: inheritance of [button] nests deeper than 12 sections or loops",
          "F:5:1: error: inheritance of [edit] nests deeper than 12 sections or loops"}},
        {"a chain within the limit from its own section goes past it from the states falling back on it",
         ".SHE 1\n[button]\ninherits = edit\n[edit]\ninherits = label\n[label]\ninherits = group\n[group]\ninherits = "
         "list\n[list]\ninherits = groove\n[groove]\ninherits = window\n[window]\ninherits = selection\n[selection]\n"
         "inherits = check\n[check]\ninherits = combo\n[combo]\ninherits = handle\n[handle]\ninherits = base\n[base]\n",
         {"F:3:1: error: inheritance of [button:hover], [button:pressed], [button:disabled] and 5 more looks, "
          "reached through [button], nests deeper than 12 sections or loops"}},
        {"and a kind falling back on such a chain, a few looks named and the others counted",
         ".SHE 1\n[button]\ninherits = edit\n[edit]\ninherits = label\n[label]\ninherits = group\n[group]\ninherits = "
         "list\n[list]\ninherits = groove\n[groove]\ninherits = window\n[window]\ninherits = selection\n[selection]\n"
         "inherits = check\n[check]\ninherits = checked\n[checked]\ninherits = base\n[base]\n",
         {"F:3:1: error: inheritance of [combo:hover], [combo:pressed], [combo:disabled] and 10 more looks, reached "
          "through [button], nests deeper than 12 sections or loops"}},
        {"no style at all", "SHE 1\n", {"F:1:1: error: the file does not begin with .SHE"}},
        {"a byte-order mark before .SHE, as some editors write it",
         "\xEF\xBB\xBF.SHE 1\n[button]\nfill = #ffffff\ntext = #000000\n",
         {}},
        {"a byte that is no UTF-8, at its line and column",
         ".SHE 1\n[button]\nfill = r\xff"
         "ed\n",
         {"F:3:9: error: the file is not UTF-8 text (byte 0xff)"}},
        {"a character cut short after one of two bytes, columns counting characters",
         ".SHE 1\n# caf\xC3\xA9 \xE2\x82\n",
         {"F:2:8: error: the file is not UTF-8 text (byte 0xe2)"}},
        {"an overlong form after a mark",
         "\xEF\xBB\xBF.SHE 1\nname = a\xC0\xAF"
         "b\n",
         {"F:2:9: error: the file is not UTF-8 text (byte 0xc0)"}},
        {"version",
         ".SHE  2\n[button]\nfill = #zz\n",
         {"F:1:7: error: format version 2 is not known (this engine reads 1)"}},
        {"a line of neither kind and an open section",
         ".SHE 1\r\n  what\r\n[button\r\nfill = red\r\n",
         {"F:2:3: error: expected a [section], a key = value line or a # comment",
          "F:3:8: error: the section name lacks its closing ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got;
        for (const Diagnostic& d : checkStyle(QByteArray(c.text)))
            got << diagnosticLine(QStringLiteral("F"), d);
        QStringList want;
        for (const char* line : c.lines)
            want << QString::fromUtf8(line);
        EXPECT_EQ(got.join('\n').toStdString(), want.join('\n').toStdString());
        // The checker finds an error exactly where the engine refuses.
        const bool refused = !parseStyle(QByteArray(c.text)).model;
        EXPECT_EQ(refused, got.join('\n').contains(": error: "));
    }
}

TEST(StyleChecker, FindsAnErrorExactlyWhereTheEngineRefuses)
{
    // Every prefix and many single changed bytes of a style with images and
    // inheritance: the checker reads on past each fault, and never disagrees.
    QFile file(QStringLiteral(TAVRINEL_SOURCE_DIR "/tests/fixtures/styles/full.she"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    const auto agree = [](const QByteArray& bytes, qsizetype at) {
        const std::vector<Diagnostic> found = checkStyle(bytes);
        const bool error = std::any_of(found.begin(), found.end(),
                                       [](const Diagnostic& d) { return d.severity == Diagnostic::Severity::Error; });
        EXPECT_EQ(error, !parseStyle(bytes).model) << at;
        for (const Diagnostic& d : found)
            EXPECT_TRUE(d.line >= 1 && d.column >= 1) << at;
    };
    for (qsizetype length = 0; length <= good.size(); length += 7)
        agree(good.left(length), length);
    for (qsizetype at = 0; at < good.size(); at += 3) {
        QByteArray damaged = good;
        damaged[at] = char(damaged[at] ^ 0x5a);
        agree(damaged, at);
    }
}

TEST(StyleChecker, ShippedStylesAndTheStarterAreClean)
{
    QStringList files = shippedStyles();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const Diagnostic& d : checkStyle(file.readAll()))
            ADD_FAILURE() << diagnosticLine(path, d).toStdString();
    }
    const QByteArray starter = starterStyle(QStringLiteral("Mine"));
    ASSERT_TRUE(starter.contains("\nname = Mine\n"));
    for (const Diagnostic& d : checkStyle(starter))
        ADD_FAILURE() << diagnosticLine(QStringLiteral("starter"), d).toStdString();

    // Every kind in every state it is drawn in, and each kind's own section with every key it draws with.
    const StyleModel model = *parseStyle(starter).model;
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s)
            EXPECT_EQ(model.sections.count({Kind(k), LookState(s)}), std::size_t(drawnIn(Kind(k), LookState(s))))
                << kindName(Kind(k)) << ":" << s;
    const Reading reading = readStyleNoting(starter);
    for (int k = 0; k < kKindCount; ++k)
        for (const KeyRow& key : styleKeys())
            if (key.type != ValueType::SectionName && (key.kinds & kindBit(Kind(k))))
                EXPECT_TRUE(reading.keyPlaces.at({Kind(k), LookState::Normal}).count(QLatin1String(key.name)))
                    << kindName(Kind(k)) << " lacks " << key.name;
}

struct Ran {
    int status = -1;
    QString out, err;
};

Ran tavrinel(const QStringList& arguments, const QString& program = QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    // The messages below are the English ones; any other locale speaks Chinese.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Commands, CheckTellsEveryFileAndSaysHowItWent)
{
    QTemporaryDir folder;
    const QString good = folder.filePath("good.she"), warned = folder.filePath("warned.she"),
                  bad = folder.filePath("bad.she"), fifo = folder.filePath("fifo.she");
    writeFile(good, ".SHE 1\n[button]\nfill = white\n");
    writeFile(warned, ".SHE 1\n[buttons]\n");
    writeFile(bad, ".SHE 1\n[button]\nfill = #1\nborder = #2\n");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    Ran run = tavrinel({"check", good});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    run = tavrinel({"check", good, warned});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warned + ":2:2: warning: unknown kind 'buttons' (did you mean 'button'?); the section is "
                                "skipped\n");
    run = tavrinel({"check", bad, warned});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count('\n'), 3) << run.err.toStdString();
    // What cannot be read, a FIFO included, is told without waiting on it.
    const QString device = folder.filePath("device.she");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    run = tavrinel({"check", folder.filePath("none.she"), fifo, folder.path(), device, bad});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.count("cannot be read"), 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(bad + ":3:8: error:"));
    EXPECT_EQ(tavrinel({"check"}).status, 2);
}

TEST(Commands, NewStyleWritesAStarterOnceAndGalleryDrawsEveryStyle)
{
    QTemporaryDir folder;
    Ran run = tavrinel({"new-style", "--folder", folder.path(), "Mine"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, folder.filePath("Mine.she") + '\n');
    EXPECT_EQ(tavrinel({"check", folder.filePath("Mine.she")}).err, "");
    run = tavrinel({"new-style", "--folder", folder.path(), "Mine"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("the file exists; --force replaces it")) << run.err.toStdString();
    for (const char* name : {"../up", ".hidden", ""})
        EXPECT_EQ(tavrinel({"new-style", "--folder", folder.path(), name}).status, 2) << name;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Mine.she"});

    // The sheet: a row per style of the shipped folder, each with four different looks.
    const QString sheet = QStringLiteral(TAVRINEL_BUILD_DIR "/gallery-sheet.png");
    QFile::remove(sheet);
    run = tavrinel({"gallery", "-o", sheet, shippedStyleFolder()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QImage image(sheet);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(tavrinel({"gallery", "-o", sheet, shippedStyleFolder()}).status, 2) << "replaced without --force";
    run = tavrinel({"gallery", "-o", folder.filePath("small.png"), "--size", "60x20", "--text", "OK", folder.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_LT(QImage(folder.filePath("small.png")).height(), image.height());
    EXPECT_EQ(tavrinel({"gallery", "-o", folder.filePath("x.png"), "--size", "big"}).status, 2);

    // A file that is no style is named, in the program's words, and left out.
    QFile::remove(folder.filePath("small.png"));
    QFile damaged(folder.filePath("Damaged.she"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(".SHE 1\n[button\n");
    damaged.close();
    run = tavrinel({"gallery", "-o", folder.filePath("some.png"), folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("tavrinel: " + damaged.fileName() + ": not a style: ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

TEST(Commands, GalleryTakesTheSizesRenderTakes)
{
    QTemporaryDir folder, styles;
    writeFile(styles.filePath("only.she"), ".SHE 1\n[button]\nfill = white\n");
    const struct {
        const char* size;
        bool taken;
    } cases[] = {{"3000x40", true},  {"1x1", true}, {"4096x20", true}, {"0x10", false},
                 {"4097x10", false}, {"10", false}, {"ax5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Ran render = tavrinel({"render", "--size", c.size, "--force", "-o", folder.filePath("b.png")});
        const Ran gallery =
            tavrinel({"gallery", "--size", c.size, "--force", "-o", folder.filePath("g.png"), styles.path()});
        EXPECT_EQ(render.status, c.taken ? 0 : 2) << render.err.toStdString();
        EXPECT_EQ(gallery.status, render.status) << gallery.err.toStdString();
    }
    // Each side within the limit, the sheet of every shipped style beyond its own: refused, with the reason.
    const Ran huge =
        tavrinel({"gallery", "--size", "4096x4096", "-o", folder.filePath("huge.png"), shippedStyleFolder()});
    EXPECT_EQ(huge.status, 2);
    EXPECT_TRUE(huge.err.contains("would be larger than 256 MiB")) << huge.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("huge.png")));
}

TEST(Commands, TheCommandLineGuideNamesEveryCommandAndEveryOption)
{
    const QString guide = readText(QStringLiteral(TAVRINEL_SOURCE_DIR "/docs/command-line.md"));
    for (const Subcommand& row : subcommands()) {
        const char* command = row.name;
        EXPECT_TRUE(guide.contains(QStringLiteral("tavrinel %1 ").arg(QLatin1String(command)))) << command;
        const QString help = tavrinel({QString::fromLatin1(command), QStringLiteral("--help")}).out;
        static const QRegularExpression option(QStringLiteral("--([a-z-]+)"));
        for (auto match = option.globalMatch(help); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!name.startsWith(QLatin1String("help")))
                EXPECT_TRUE(guide.contains(QStringLiteral("`--%1").arg(name)))
                    << command << " --" << name.toStdString();
        }
    }
}

TEST(Commands, TheGalleryShowsFourDistinctLooksOfEveryStyle)
{
    auto program = startProgram();
    int status = 0;
    const std::vector<GalleryRow> rows =
        galleryRows(shippedStyleFolder(), QStringLiteral("示例按钮"), QSize(130, 35), &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(rows.size(), std::size_t(shippedStyles().size()));
    EXPECT_EQ(rows.front().name, "Tavrinel"); // 052.jpg, under its own name
    for (const GalleryRow& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        ASSERT_EQ(StyleAttachEx(row.path, QString()), 0);
        for (std::size_t a = 0; a < 4; ++a) {
            EXPECT_EQ(row.looks[a].size(), QSize(130, 35));
            // Where the style paints nothing (rounded corners) the sheet's grey shows.
            const QImage alone = renderButton({.style = nullptr,
                                               .caption = QStringLiteral("示例按钮"),
                                               .font = QApplication::font(),
                                               .size = QSize(130, 35),
                                               .look = kLooks[a].look,
                                               .scale = 1,
                                               .background = std::nullopt});
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    if (qAlpha(alone.pixel(x, y)) == 0)
                        ASSERT_EQ(row.looks[a].pixel(x, y), qRgb(0x80, 0x80, 0x80)) << x << "," << y;
            for (std::size_t b = a + 1; b < 4; ++b)
                EXPECT_NE(row.looks[a], row.looks[b]) << a << " and " << b;
        }
    }
}

TEST(StyleList, TheCommandLineListsWhatTheWindowLists)
{
    // A program folder of its own, whose style folder holds a style, a link to a
    // device, a FIFO, a file no one may read, a hidden file and a folder.
    QTemporaryDir home;
    const QString program = home.filePath("tavrinel"), styles = home.filePath("yangshi");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), program));
    ASSERT_TRUE(QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), home.filePath("yangshi.ini")));
    ASSERT_TRUE(QDir().mkpath(styles + "/folder.she"));
    writeFile(styles + "/good.she", ".SHE 1\n[button]\nfill = white\n");
    writeFile(styles + "/locked.she", ".SHE 1\n");
    ASSERT_TRUE(QFile::setPermissions(styles + "/locked.she", {}));
    writeFile(styles + "/.hidden.she", ".SHE 1\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), styles + "/device.she"));
    ASSERT_EQ(mkfifo(QFile::encodeName(styles + "/fifo.she").constData(), 0600), 0);

    const Ran run = tavrinel({"styles"}, program);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QStringList told;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
        told << QFileInfo(line.section('\t', 1)).fileName();
    QWidget parent;
    FileBox list(&parent);
    list.setFolder(styles);
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    EXPECT_EQ(told, shown);
    EXPECT_EQ(shown, QStringList({"good.she", "locked.she"}));

    // The gallery draws the style and names what it cannot draw.
    const Ran gallery = tavrinel({"gallery", "-o", home.filePath("sheet.png"), styles}, program);
    EXPECT_EQ(gallery.status, 1);
    for (const char* name : {"/fifo.she: not a style file", "/device.she: not a style file"})
        EXPECT_TRUE(gallery.err.contains(QLatin1String(name))) << name << "\n" << gallery.err.toStdString();
    EXPECT_FALSE(QImage(home.filePath("sheet.png")).isNull());
}

TEST(StyleList, TheListFollowsItsFolderWithoutAnEvent)
{
    QTemporaryDir folder;
    for (const char* name : {"a.she", "b.she"})
        writeFile(folder.filePath(name), ".SHE 1\n");
    QWidget parent;
    FileBox list(&parent);
    QSignalSpy selections(&list, &FileBox::selectionChanged);
    list.setFolder(folder.path());
    list.setCurrentRow(1);
    const auto names = [&] {
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.item(i)->text();
        return shown;
    };
    // A FIFO and a link to a device are no style files and stay out of the list.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo.she")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), folder.filePath("device.she")));
    writeFile(folder.filePath("0 new.she"), ".SHE 1\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() == 3; }, 1000));
    EXPECT_EQ(names(), QStringList({"0 new.she", "a.she", "b.she"}));
    EXPECT_EQ(list.selectedFile(), "b.she");
    ASSERT_TRUE(QFile::rename(folder.filePath("a.she"), folder.filePath("c.she")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return names().contains("c.she"); }, 1000));
    EXPECT_EQ(names(), QStringList({"0 new.she", "b.she", "c.she"}));
    EXPECT_EQ(list.selectedFile(), "b.she");
    ASSERT_TRUE(QFile::remove(folder.filePath("b.she")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() == 2; }, 1000));
    EXPECT_EQ(list.selectedFile(), "");
    EXPECT_EQ(selections.count(), 0);

    // Thousands of files at once are listed once they have come, not one by one.
    for (int i = 0; i < 2000; ++i)
        writeFile(folder.filePath(QStringLiteral("many %1").arg(i)), QByteArray());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.count() == 2002; }, 3000));

    // A removed folder empties the list; made again, it is listed again.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.count() == 0; }, 1000));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    writeFile(folder.filePath("back.she"), ".SHE 1\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return names() == QStringList{"back.she"}; }, 2500));
    EXPECT_EQ(selections.count(), 0);
}

TEST(LiveReload, TheFileWatchTellsEachSaveOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("s.she");
    writeFile(path, "one");
    FileWatch watch(nullptr);
    QSignalSpy changes(&watch, &FileWatch::changed);
    watch.setPath(path);

    for (int i = 0; i < 5; ++i) // a save written in pieces
        writeFile(path, QByteArray("two ") + QByteArray::number(i));
    EXPECT_TRUE(changes.wait(3000));
    QTest::qWait(3 * kFollowMilliseconds);
    EXPECT_EQ(changes.count(), 1);

    // A save by rename, as many editors make it.
    writeFile(folder.filePath(".s.she.swp"), "three");
    ASSERT_TRUE(::rename(QFile::encodeName(folder.filePath(".s.she.swp")).constData(),
                         QFile::encodeName(path).constData()) == 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, 1000));
    // The new file is the one watched now.
    writeFile(path, "four");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 3; }, 1000));

    // Another file of the folder is none of its business.
    writeFile(folder.filePath("other.she"), "x");
    QTest::qWait(3 * kFollowMilliseconds);
    EXPECT_EQ(changes.count(), 3);

    // Gone, a folder in its place, then back as a file.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 4; }, 1000));
    ASSERT_TRUE(QDir(folder.path()).mkdir("s.she"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 5; }, 1000));
    ASSERT_TRUE(QDir(path).removeRecursively());
    writeFile(path, "five");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() >= 6; }, 1000));
}

TEST(LiveReload, ABrokenSaveKeepsTheLookAndSaysWhy)
{
    auto program = startProgram();
    Units& units = program->units();
    const QString path = program->path("yangshi/Flat Light.she");
    const QByteArray good = readText(shippedStyleFolder() + "/Flat Light.she").toUtf8();
    writeFile(path, good);
    ASSERT_EQ(StyleAttachEx(path, QString()), 0);
    units.标签_当前皮肤->setCaption(path);
    FollowStyleFile(units, path);
    const std::array<QImage, 4> before = captureButton(units.按钮_示例);
    QSignalSpy changes(units.样式文件监视, &FileWatch::changed);

    QByteArray red = good;
    red.replace("[button]\nfill = #ffffff", "[button]\nfill = #ff0000");
    ASSERT_NE(red, good);
    writeFile(path, red);
    ASSERT_TRUE(changes.wait(3000));
    EXPECT_EQ(units.标签_当前皮肤->caption(), path);
    const std::array<QImage, 4> reddened = captureButton(units.按钮_示例);
    EXPECT_NE(reddened[0], before[0]);
    EXPECT_EQ(reddened[0].pixelColor(reddened[0].width() / 2, 4), QColor(Qt::red));

    QByteArray broken = red;
    broken.replace("fill = #ff0000", "fill = #ff00zz");
    writeFile(path, broken);
    ASSERT_TRUE(changes.wait(3000));
    // Shortened to fit the label, whole in its tooltip.
    const Label* label = units.标签_当前皮肤;
    const auto told = [label] { return label->toolTip().isEmpty() ? label->caption() : label->toolTip(); };
    EXPECT_EQ(told(), "未应用：Flat Light.she:17:8: error: \"#ff00zz\" is not a colour");
    EXPECT_TRUE(label->caption().startsWith("未应用：Flat Light.she:17")) << label->caption().toStdString();
    EXPECT_EQ(captureButton(units.按钮_示例)[0], reddened[0]);

    // Replaced by a FIFO: told, never read (a read would wait for a writer).
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(changes.wait(3000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return told() == "未应用：Flat Light.she: not a style file (not a regular file)"; }, 3000))
        << told().toStdString();
    EXPECT_EQ(captureButton(units.按钮_示例)[0], reddened[0]);
    // Nor does the engine wait on it, should it be handed one.
    EXPECT_EQ(StyleAttachEx(path, QString()), 1);
    EXPECT_EQ(StyleLastError(), "cannot be read (not a regular file)");

    ASSERT_TRUE(QFile::remove(path));
    writeFile(path, good);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->caption() == path; }, 3000)) << label->caption().toStdString();
    EXPECT_EQ(label->toolTip(), "");
    EXPECT_EQ(captureButton(units.按钮_示例)[0], before[0]);
}

} // namespace
