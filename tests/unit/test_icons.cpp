// Icons beside captions, buttons sized to their caption, and captions that do
// not fit: the real program run as a script runs it, its pictures read back.

#include "support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A style with plain colours, a caption colour per look, padding and a least size.
constexpr char kPadded[] = R"(.SHE 1
name = Padded

[button]
fill = #ffffff
border = #000000
text = #112233
padding = 4px 10px
min-width = 40
min-height = 30

[button:hover]
text = #aa0000

[button:disabled]
text = #777777
)";

// A square drawn in the caption's colour.
constexpr char kSquare[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="currentColor"/></svg>)";

// Twelve one-unit stripes across 24 units, in the caption's colour.
QByteArray stripes()
{
    // Stripes begin at 0, 2 and so on to 22, so the last ends at 23 and the 24th unit stays empty;
    // a test below counts on that gap.
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)";
    for (int x = 0; x < 24; x += 2)
        svg += QStringLiteral(R"(<rect x="%1" width="1" height="24" fill="currentColor"/>)").arg(x).toUtf8();
    return svg + "</svg>";
}

// Opaque pure green in ARGB order. Tests compare pixels with it exactly, which works since
// green.png and the pictures read back are lossless.
constexpr QRgb kGreen = 0xff00ff00;

QStringList listing(const QString& folder)
{
    // Sorted by name so that two listings compare equal when nothing changed. Folders and pipes
    // are not in it, as QDir::Files takes regular files.
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        names << info.fileName();
    return names;
}

// Gives each test a fresh folder with the style and three icons. Programs run with that folder as
// their working folder, so tests can name files without a path, and look() draws one picture there
// and reads it back.
class IconsAndFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(path("padded.she"), kPadded);
        writeFile(path("square.svg"), kSquare);
        writeFile(path("stripes.svg"), stripes());
        QImage green(8, 8, QImage::Format_ARGB32);
        green.fill(kGreen);
        ASSERT_TRUE(green.save(path("green.png")));
    }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    ProgramRun run(const QStringList& arguments) const { return runProgram(arguments, folder.path()); }
    // One look of a button drawn in the padded style, read back.
    QImage look(const QStringList& arguments, const char* name = "normal") const
    {
        // The suffix language fixes the file names at b_normal.png, b_hot.png and so on, and
        // --force lets repeated calls write over the last picture.
        const ProgramRun drawn = run(QStringList{"render", "--style", "padded.she", "--suffixes", "en", "--force", "-o",
                                                 "b.png", "--states", QString::fromLatin1(name)} +
                                     arguments);
        // ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // and the reading goes on.
        EXPECT_EQ(drawn.status, 0) << drawn.err.toStdString();
        return QImage(path(QStringLiteral("b_%1.png").arg(QLatin1String(name)))).convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir folder;
};

// The bounding box of the pixels that pass.
template <typename Test> QRect boxOf(const QImage& image, Test test)
{
    // Uniting with a null rectangle gives the other one, so the first pixel needs no special case.
    // Pixels (3,4) and (7,4) give a box of 5x1 at (3,4); no match at all gives an empty one.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Pure green has a qGray of 127, just under the limit, so the green channel is tested as well. The
// caption colour #112233 has a gray of 30 and passes. A black border passes too, so callers cut
// off the edge first.
bool caption(QRgb pixel)
{
    // The caption's ink: dark, and not the icon's green. The border is black, one pixel wide at the edge.
    return qGray(pixel) < 128 && qGreen(pixel) < 128;
}

} // namespace

TEST_F(IconsAndFit, AnSvgInCurrentColorTakesEachLooksCaptionColourAndABitmapStaysItsOwn)
{
    const struct {
        const char* look;
        QRgb square; // the caption's colour in that look
        bool greenFaded;
    } looks[] = {
        {"normal", 0xff112233, false},
        {"hot", 0xffaa0000, false},
        {"disabled", 0xff777777, true},
    };
    for (const auto& one : looks) {
        SCOPED_TRACE(one.look);
        const QImage square = look({"--icon", "square.svg", "--icon-position", "only", "--icon-size", "12"}, one.look);
        EXPECT_EQ(square.pixel(square.width() / 2, square.height() / 2), one.square);
        const QImage green = look({"--icon", "green.png", "--icon-position", "only", "--icon-size", "12"}, one.look);
        const QRgb middle = green.pixel(green.width() / 2, green.height() / 2);
        if (one.greenFaded) {
            // Half of it over the white fill.
            EXPECT_NEAR(qRed(middle), 128, 2);
            // Green and white both have full green, so fading leaves that channel at 255 while red
            // rises from 0 to about 127.5.
            EXPECT_EQ(qGreen(middle), 255);
        } else {
            EXPECT_EQ(middle, kGreen);
        }
    }
}

TEST_F(IconsAndFit, TheIconStandsWhereItIsAskedAndTheCaptionBesideIt)
{
    const QStringList words{"--text", "WW",     "--font",    "DejaVu Sans,20px,bold", "--size",
                            "130x70", "--icon", "green.png", "--icon-size",           "16"};
    const struct {
        const char* position;
        // QRect's right() and bottom() name the last pixel inside, so a strict comparison means
        // the two share no column or row.
        bool (*placed)(const QRect& icon, const QRect& text);
    } positions[] = {
        {"left", [](const QRect& icon, const QRect& text) { return icon.right() < text.left(); }},
        {"right", [](const QRect& icon, const QRect& text) { return icon.left() > text.right(); }},
        {"top", [](const QRect& icon, const QRect& text) { return icon.bottom() < text.top(); }},
        {"only", [](const QRect&, const QRect& text) { return text.isEmpty(); }},
    };
    for (const auto& one : positions) {
        SCOPED_TRACE(one.position);
        const QImage picture = look(words + QStringList{"--icon-position", one.position});
        const QRect icon = boxOf(picture, [](QRgb pixel) { return pixel == kGreen; });
        // Two pixels are cut from each side to drop the border, which moves the coordinates by 2;
        // translated(2, 2) puts them back. An empty box stays empty when moved.
        const QRect text = boxOf(picture.copy(2, 2, picture.width() - 4, picture.height() - 4), caption);
        EXPECT_EQ(icon.size(), QSize(16, 16));
        EXPECT_TRUE(one.placed(icon, text.translated(2, 2)))
            << "icon " << icon.x() << "," << icon.y() << " caption " << text.x() << "," << text.y();
        // The icon and caption together are centred across the button, give or take a pixel.
        const QRect both = text.isEmpty() ? icon : icon | text.translated(2, 2);
        // On 130x70 the centre has to lie within 62 to 68 across and 32 to 38 down. The caption is
        // measured by its ink, which need not sit in the exact middle of its line.
        EXPECT_NEAR(both.center().x(), picture.width() / 2, 3);
        EXPECT_NEAR(both.center().y(), picture.height() / 2, 3);
    }
}

TEST_F(IconsAndFit, AnSvgIconIsDrawnAnewAtTwiceTheScaleAndAsShapesInAnSvgPicture)
{
    // Drawn at 2x, a stripe of one unit is two whole device pixels: nothing between ink and fill.
    const ProgramRun drawn =
        run({"render", "--style", "padded.she", "--states", "normal", "--suffixes", "en", "-o", "s.png", "--scale", "2",
             "--icon", "stripes.svg", "--icon-position", "only", "--icon-size", "24"});
    ASSERT_EQ(drawn.status, 0) << drawn.err.toStdString();
    const QImage twice = QImage(path("s_normal@2x.png")).convertToFormat(QImage::Format_ARGB32);
    const QRect icon = boxOf(twice, [](QRgb pixel) { return pixel == 0xff112233; });
    ASSERT_EQ(icon.size(), QSize(46, 48)); // 24 units, the last one a gap
    int between = 0;
    for (int x = icon.left(); x <= icon.right(); ++x) {
        const QRgb pixel = twice.pixel(x, icon.center().y());
        // Counts blurred pixels, neither ink nor fill, which an icon enlarged from a smaller
        // bitmap could show.
        between += pixel != 0xff112233 && pixel != 0xffffffff;
        // Counted from the left edge, offsets 0 and 1 are ink, 2 and 3 a gap, 4 and 5 ink again.
        EXPECT_EQ(pixel == 0xff112233, (x - icon.left()) / 2 % 2 == 0) << x;
    }
    EXPECT_EQ(between, 0);

    // With an empty caption, the icon is what is left to use the caption's colour, so finding
    // #112233 means it was drawn in it. No image element means shapes and not an embedded bitmap.
    const ProgramRun vector = run({"render", "--style", "padded.she", "--states", "normal", "--suffixes", "en", "-o",
                                   "v.svg", "--icon", "square.svg", "--text", ""});
    ASSERT_EQ(vector.status, 0) << vector.err.toStdString();
    QFile svg(path("v_normal.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray document = svg.readAll();
    EXPECT_TRUE(document.contains("#112233")) << document.toStdString();
    EXPECT_FALSE(document.contains("<image")) << document.toStdString();
}

TEST_F(IconsAndFit, ABadIconIsOneLineAndNothingIsWritten)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here; a program that did so would hang instead of refusing.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    writeFile(path("notes.svg"), "these are words, not a picture\n");
    writeFile(path("torn.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
    {
        QFile huge(path("huge.svg"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // 9 << 20 is 9437184 bytes, the 9.0 MiB of the message; resizing sets the length without
        // writing that much data.
        ASSERT_TRUE(huge.resize(qint64(9) << 20));
    }
    ASSERT_TRUE(QImage(4097, 1, QImage::Format_ARGB32).save(path("wide.png")));
    // Taken after the bad inputs are made, so a difference later is something the program wrote.
    const QStringList before = listing(folder.path());
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--icon", "missing.svg"}, "--icon: 'missing.svg' cannot be read (No such file or directory)"},
        {{"--icon", "folder"}, "--icon: 'folder' is a folder"},
        {{"--icon", "pipe"}, "--icon: 'pipe' is no regular file"},
        {{"--icon", "notes.svg"}, "--icon: 'notes.svg' is neither an SVG document nor a PNG picture"},
        {{"--icon", "torn.svg"}, "--icon: 'torn.svg' is an SVG document that cannot be drawn"},
        {{"--icon", "huge.svg"}, "--icon: 'huge.svg' is 9.0 MiB; an icon file may be at most 8 MiB"},
        {{"--icon", "wide.png"}, "--icon: 'wide.png' is a picture of 4097x1 pixels; an icon may be at most 4096x4096"},
        {{"--icon", "square.svg", "--icon-position", "middle"}, "--icon-position: 'middle' is not one of left"},
        {{"--icon", "square.svg", "--icon-size", "0"}, "--icon-size: '0' is not a number of pixels from 1 to 1024"},
        {{"--fit", "squeeze"}, "--fit: 'squeeze' is not one of warn, error, shrink"},
        {{"--size", "autox0"}, "--size: '0' is not a length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun refused = run(QStringList{"render", "-o", "b.png"} + c.arguments);
        // Status 2 marks arguments that are refused outright; a batch with one bad row ends in 1
        // below.
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.says))) << refused.err.toStdString();
        EXPECT_EQ(listing(folder.path()), before);
    }
    // In a table, the row with a bad icon is a bad row; the others are drawn.
    writeFile(path("rows.csv"), "text,icon,output\nOK,square.svg,good.png\nNo,pipe,bad.png\n");
    const ProgramRun batch = run({"batch", "rows.csv", "--states", "normal", "--suffixes", "en", "--jobs", "1"});
    // The heading is row 1, so the pipe stands in row 3. One bad row sets the status, but the good
    // row's file is kept.
    EXPECT_EQ(batch.status, 1);
    EXPECT_TRUE(batch.err.contains(QStringLiteral("rows.csv: row 3: icon: '")) && batch.err.contains("is no regular"))
        << batch.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("good_normal.png")));
    EXPECT_FALSE(QFile::exists(path("bad_normal.png")));
}

TEST_F(IconsAndFit, AnAutomaticSideIsWhatTheCaptionAndIconNeedAndNoLessThanTheStylesLeast)
{
    const auto sized = [&](const QStringList& arguments) { return look(arguments).size(); };
    const QStringList longer{"--text", "Save every change", "--font", "DejaVu Sans,20px"};
    // Widths depend on the font at hand, so the plain caption's measured size serves as the base
    // for the others.
    const QSize wide = sized(longer + QStringList{"--size", "auto"});
    const QSize withIcon = sized(longer + QStringList{"--size", "auto", "--icon", "square.svg", "--icon-size", "20"});
    const QSize iconAbove = sized(
        longer + QStringList{"--size", "auto", "--icon", "square.svg", "--icon-size", "20", "--icon-position", "top"});
    EXPECT_GT(wide.width(), 120);
    EXPECT_EQ(withIcon.width(), wide.width() + 20 + 8); // the icon and a gap on each side of it
    // An icon of 20 pixels above is narrower than the caption and adds nothing to the width; the
    // height grows by the icon and a gap of 5.
    EXPECT_EQ(iconAbove.width(), wide.width());
    EXPECT_EQ(iconAbove.height(), wide.height() + 20 + 5);
    // An empty caption is the style's least size; one side fixed keeps it.
    EXPECT_EQ(sized({"--text", "", "--size", "auto"}), QSize(40, 30));
    EXPECT_EQ(sized(longer + QStringList{"--size", "autox40"}), QSize(wide.width(), 40));
    // A fixed width breaks the caption into lines, and the height follows them.
    const QImage lines = look(longer + QStringList{"--size", "80xauto"});
    const QSize narrow = lines.size();
    EXPECT_EQ(narrow.width(), 80);
    // More than 10 pixels taller than a single line needs, so the caption did wrap.
    EXPECT_GT(narrow.height(), wide.height() + 10);
    // Its lines keep inside the padding (10 pixels and the border's one on either side).
    const QRect ink = boxOf(lines.copy(2, 2, 76, narrow.height() - 4), caption).translated(2, 2);
    // The border takes column 0 and the padding 1 to 10, so ink may begin at 11. On the right, the
    // last free column is 79 - 11 = 68, which is 80 - 12.
    EXPECT_GE(ink.left(), 11);
    EXPECT_LE(ink.right(), 80 - 12);

    // What auto gives is exactly what the caption fits in: a pixel less does not.
    const auto fitting = [&](QSize size, const QString& output) {
        return run(QStringList{"render", "--style", "padded.she", "--fit", "error", "-o", output, "--size",
                               QStringLiteral("%1x%2").arg(size.width()).arg(size.height())} +
                   longer);
    };
    EXPECT_EQ(fitting(wide, QStringLiteral("f.png")).status, 0);
    // Each side is cut by one pixel on its own, so both width and height are shown to be tight.
    // Both runs aim at g.png, so one check covers them.
    EXPECT_EQ(fitting(wide - QSize(1, 0), QStringLiteral("g.png")).status, 1);
    EXPECT_EQ(fitting(wide - QSize(0, 1), QStringLiteral("g.png")).status, 1);
    EXPECT_FALSE(QFile::exists(path("g_正常.png")));

    // In a table, width and height cells may say auto.
    writeFile(path("rows.csv"),
              "text,width,height,output\nSave every change,auto,,ra.png\nSave every change,80,auto,rb.png\n");
    const ProgramRun batch = run({"batch", "rows.csv", "--style", "padded.she", "--font", "DejaVu Sans,20px",
                                  "--states", "normal", "--suffixes", "en", "--jobs", "1"});
    ASSERT_EQ(batch.status, 0) << batch.err.toStdString();
    // The empty height cell gives a height of 35, while the auto cell gives the same width as
    // --size auto did.
    EXPECT_EQ(QImage(path("ra_normal.png")).size(), QSize(wide.width(), 35));
    EXPECT_EQ(QImage(path("rb_normal.png")).size(), narrow);
}

TEST_F(IconsAndFit, ACaptionThatDoesNotFitIsWarnedOfRefusedOrShrunk)
{
    const auto words = [](const QString& text, const QString& size) {
        return QStringList{"render", "--style", "padded.she", "--text", text,         "--font", "DejaVu Sans,16px",
                           "--size", size,      "--states",   "normal", "--suffixes", "en",     "--force"};
    };
    const QString save = QStringLiteral("Save all");
    const ProgramRun warned = run(words(save, "70x30") + QStringList{"-o", "w.png"});
    EXPECT_EQ(warned.status, 0);
    // Anchored at both ends, the pattern also shows that nothing else was said. The width is
    // captured because it depends on the font; 30 is the style's least height.
    static const QRegularExpression needs(QStringLiteral("^tavrinel: warning: the caption needs (\\d+)x30, the button "
                                                         "is 70x30\\n$"));
    const QRegularExpressionMatch said = needs.match(warned.err);
    ASSERT_TRUE(said.hasMatch()) << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("w_normal.png")));
    // The size it names is enough.
    const int wanted = said.captured(1).toInt();
    EXPECT_GT(wanted, 70);
    const ProgramRun enough =
        run(words(save, QStringLiteral("%1x30").arg(wanted)) + QStringList{"-o", "e.png", "--fit", "error"});
    EXPECT_EQ(enough.status, 0) << enough.err.toStdString();
    EXPECT_TRUE(enough.err.isEmpty());

    const ProgramRun refused = run(words(save, "70x30") + QStringList{"-o", "r.png", "--fit", "error"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the caption needs %1x30").arg(wanted)))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("r_normal.png")));

    // Shrunk, the caption fits inside the padding: its ink is narrower than the warned one's.
    const ProgramRun shrunk = run(words(save, "70x30") + QStringList{"-o", "s.png", "--fit", "shrink"});
    EXPECT_EQ(shrunk.status, 0);
    EXPECT_TRUE(shrunk.err.isEmpty()) << shrunk.err.toStdString();
    // Cuts off the border and measures the caption alone; the callers use its width, so the box
    // need not be moved back.
    const auto ink = [&](const char* name) {
        const QImage image = QImage(path(QLatin1String(name))).convertToFormat(QImage::Format_ARGB32);
        return boxOf(image.copy(2, 2, image.width() - 4, image.height() - 4), caption);
    };
    EXPECT_LT(ink("s_normal.png").width(), ink("w_normal.png").width());
    // 70 less 10 of padding and one of border on either side leaves 48 pixels.
    EXPECT_LE(ink("s_normal.png").width(), 70 - 2 * 10 - 2);
    // Past 70 % it is drawn at 70 % and warned of.
    const ProgramRun tooLong = run(words("Save all changes", "70x30") + QStringList{"-o", "t.png", "--fit", "shrink"});
    EXPECT_EQ(tooLong.status, 0);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral("even at 70 % of its size, the button is 70x30")))
        << tooLong.err.toStdString();

    // In a batch: the row's number in the warning, a refused row with --fit error.
    writeFile(path("rows.csv"), "text,width,output\nOK,70,ra.png\nSave all,70,rb.png\n");
    // --force is needed because the same table is run twice into the same files.
    const QStringList batch{"batch",  "rows.csv", "--style",  "padded.she", "--font",     "DejaVu Sans,16px",
                            "--size", "70x30",    "--states", "normal",     "--suffixes", "en",
                            "--jobs", "1",        "--force"};
    const ProgramRun rows = run(batch);
    EXPECT_EQ(rows.status, 0);
    EXPECT_TRUE(
        rows.err.contains(QStringLiteral("tavrinel: warning: rows.csv: row 3: the caption needs %1x30").arg(wanted)))
        << rows.err.toStdString();
    // The first run wrote this file; unless it goes, the check at the end would find the old one.
    QFile::remove(path("rb_normal.png"));
    const ProgramRun strict = run(batch + QStringList{"--fit", "error"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_TRUE(strict.err.contains(QStringLiteral("rows.csv: row 3: --fit error: the caption needs")))
        << strict.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("ra_normal.png")));
    EXPECT_FALSE(QFile::exists(path("rb_normal.png")));
}

TEST_F(IconsAndFit, TheIconIsADependencyOfItsRowsForUpdateAndTheDepfile)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("table/icons")));
    writeFile(path("table/icons/mark.svg"), kSquare);
    writeFile(path("table/rows.csv"), "text,icon,output\nOK,icons/mark.svg,ok.png\nNo,,no.png\n");
    // The table names its icon relative to its own folder, as icons/mark.svg, while the outputs go
    // to the folder of the run.
    const QStringList update{"batch",    "table/rows.csv", "--update",  "--style", "padded.she",
                             "--states", "normal",         "--depfile", "rows.d"};
    const ProgramRun first = run(update);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    QFile depfile(path("rows.d"));
    ASSERT_TRUE(depfile.open(QIODevice::ReadOnly));
    // The depfile names the icon as seen from the folder of the run, so the table's folder stands
    // in front.
    EXPECT_TRUE(depfile.readAll().contains("table/icons/mark.svg"));
    EXPECT_TRUE(run(update).out.startsWith(QStringLiteral("0 buttons, 0 files, 2 up to date")));
    // Another icon in the same file: only its row is drawn again, in its colour.
    writeFile(path("table/icons/mark.svg"), QByteArray(kSquare).replace("currentColor", "#00ff00"));
    // The table is unchanged, so its first row is out of date through the icon file alone. The row
    // without an icon stays as it was.
    const ProgramRun again = run(update);
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("1 buttons, 1 files, 1 up to date"))) << again.out.toStdString();
    const QImage ok = QImage(path("ok_正常.png")).convertToFormat(QImage::Format_ARGB32);
    // The new icon has a fixed colour in place of the caption's, and with no --icon-size given it
    // comes out at 16x16.
    EXPECT_EQ(boxOf(ok, [](QRgb pixel) { return pixel == kGreen; }).size(), QSize(16, 16));
}
