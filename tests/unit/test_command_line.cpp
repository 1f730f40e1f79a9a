// The command line as a script uses it: the real program run with arguments,
// no display, files checked on disk.

#include "support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// No display at all, and English: the texts below are the English ones, and
// any locale but an English one speaks Chinese.
QProcessEnvironment inEnglish()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    return environment;
}

// Runs the built program in `folder`.
Outcome tavrinel(const QStringList& arguments, const QString& folder,
                 const QString& program = QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"),
                 const QProcessEnvironment& environment = inEnglish())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList listing(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        names << info.fileName() + QLatin1Char(':') + QString::number(info.size());
    return names;
}

QImage image(const QString& path)
{
    return QImage(path);
}

} // namespace

TEST(CommandLine, EveryWrongInvocationIsOneLineStatus2AndWritesNothing)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    writeFile(f + QStringLiteral("/damaged.she"), QByteArrayLiteral(".SHE 1\n[button\nfill = #zzz\n"));
    writeFile(f + QStringLiteral("/taken_正常.bmp"), QByteArrayLiteral("old"));
    writeFile(f + QStringLiteral("/empty.csv"), QByteArray());
    writeFile(f + QStringLiteral("/ragged.csv"), QByteArrayLiteral("text,width\nOK,80\nNo,80,30\n"));
    writeFile(f + QStringLiteral("/columns.csv"), QByteArrayLiteral("text,colour\nOK,red\n"));
    writeFile(f + QStringLiteral("/open.csv"), QByteArrayLiteral("text\n\"never closed\n"));
    const QStringList before = listing(f);

    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"frobnicate"}, "frobnicate: unknown command"},
        {{"render", "--bogus"}, "render: Unknown option 'bogus'"},
        {{"render", "--size"}, "render: Missing value after '--size'"},
        {{"render", "stray"}, "stray: unexpected argument"},
        {{"render", "--style", "No Such Style"}, "--style: no style named 'No Such Style'"},
        {{"render", "--style", "damaged.she"}, "is not a style:"},
        {{"render", "--style", "./missing.she"}, "missing.she cannot be read"},
        {{"render", "--size", "0x35"}, "--size: 0x35 is not a size from 1x1 to 4096x4096"},
        {{"render", "--size", "-5x35"}, "--size: -5x35 is not a size"},
        {{"render", "--size", "130x4097"}, "--size: 130x4097 is not a size"},
        {{"render", "--size", "wide"}, "--size: 'wide' is not a size WxH"},
        {{"render", "--size", "4096x4096", "--scale", "3"}, "--size: 4096x4096 at scale 3 makes a picture larger"},
        {{"render", "--states", "normal,warm"},
         "--states: 'warm' is not a state; the states are normal, hot, pressed, disabled, focused, checked, "
         "checked-hot, checked-pressed, default"},
        {{"render", "--scale", "2.5"}, "--scale: '2.5' is not a scale"},
        {{"render", "--format", "gif"}, "--format: 'gif' is not a format"},
        {{"render", "--background", "sky"}, "--background: 'sky' is not a colour"},
        {{"render", "--suffixes", "fr"}, "--suffixes: 'fr' is neither zh nor en"},
        {{"render", "--font", "No Such Family,12"}, "--font: no font family 'No Such Family'"},
        {{"render", "--font", ",huge"}, "--font: 'huge' is neither a size nor"},
        {{"render", "-o", "nowhere/b.png"}, "the folder"},
        {{"render", "-o", "taken.bmp"}, "taken_正常.bmp: the file exists; --force replaces it"},
        {{"batch"}, "batch: no CSV file given"},
        {{"batch", "missing.csv"}, "missing.csv: cannot be read"},
        {{"batch", "empty.csv"}, "empty.csv: the file is empty"},
        {{"batch", "ragged.csv"}, "ragged.csv: row 3 (line 3) has 3 columns, the header has 2"},
        {{"batch", "columns.csv"}, "columns.csv: unknown column 'colour'"},
        {{"batch", "open.csv"}, "open.csv: the quote opened on line 2 is never closed"},
        {{"batch", "empty.csv", "--jobs", "0"}, "--jobs: '0' is not a number"},
        // An empty value would quietly be the default, a second one would quietly win.
        {{"render", "-o", ""}, "-o: an empty value"},
        {{"render", "--style", ""}, "--style: an empty value"},
        {{"render", "--states="}, "--states: an empty value"},
        {{"gallery", "--html", ""}, "--html: an empty value"},
        {{"new-style", "--folder", "", "Mine"}, "--folder: an empty value"},
        {{"render", "--text", "a", "--text", "b"}, "--text: given more than once"},
        {{"render", "-o", "a.bmp", "--output", "b.bmp"}, "given more than once"},
        {{"batch", "empty.csv", "--jobs", "2", "--jobs", "3"}, "--jobs: given more than once"},
        {{"new-style", ""}, "tavrinel: new-style: a style needs a name"},
        {{"gallery", "-o", "nowhere/sheet.png"}, "nowhere/sheet.png: the folder"},
        {{"render", "--states", "hot,disabled", "--sprite", "--css", "ok.css", "-o", "ok.png"},
         "--css: needs the normal look among --states"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome run = tavrinel(c.arguments, f);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tavrinel: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(listing(f), before);
    }
}

// The name says what a file holds: a format that contradicts the extension, or
// an extension the command line cannot write, is refused before anything is drawn.
TEST(CommandLine, AFormatThatContradictsTheNameIsRefusedAndNothingWritten)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    const struct {
        QStringList arguments;
        int status;
        const char* says; // the refusal; empty: the files are written
    } cases[] = {
        {{"render", "--format", "png", "-o", "x.bmp"}, 2, "'png' would write PNG bytes into x_normal.bmp"},
        {{"render", "--format", "svg", "-o", "z.png"}, 2, "'svg' would write SVG bytes into z_normal.png"},
        {{"render", "--format", "bmp", "-o", "y.svg"}, 2, "'bmp' would write BMP bytes into y_normal.svg"},
        {{"render", "--format", "png", "-o", "n.9.png"}, 2, "'png' would write PNG bytes into n_normal.9.png"},
        {{"render", "-o", "w.jpg"}, 2, ".jpg is not an extension this command writes"},
        {{"render", "-o", "w.gif"}, 2, ".gif is not an extension this command writes"},
        {{"render", "--format", "png", "-o", "ok.PNG"}, 0, ""},
        {{"render", "--format", "svg", "-o", "ok.svg"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome run = tavrinel(c.arguments + QStringList{"--suffixes", "en"}, f);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        if (c.status != 0)
            EXPECT_TRUE(listing(f).isEmpty()) << listing(f).join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(listing(f).size(), 4);
        for (const QString& name : QDir(f).entryList(QDir::Files))
            QFile::remove(f + QLatin1Char('/') + name);
    }
}

// Only a regular file is read as a style: a FIFO would block the reader and a
// device would never end, so each is refused at once, by every command.
TEST(CommandLine, AStyleThatIsNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    const QString pipe = f + QStringLiteral("/pipe.she");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    writeFile(f + QStringLiteral("/pipe.csv"), "text,style,output\nOK," + pipe.toUtf8() + ",a.png\n");
    writeFile(f + QStringLiteral("/device.csv"), QByteArrayLiteral("text,style,output\nOK,/dev/zero,a.png\n"));
    const QStringList before = listing(f);
    const struct {
        QStringList arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"render", "--style", pipe, "-o", "a.png"}, 2, "pipe.she cannot be read (not a regular file)"},
        {{"render", "--style", "/dev/zero", "-o", "a.png"}, 2, "/dev/zero cannot be read (not a regular file)"},
        {{"batch", "pipe.csv"}, 1, "row 2: style: "},
        {{"batch", "device.csv"}, 1, "row 2: style: /dev/zero cannot be read (not a regular file)"},
        {{"check", pipe}, 2, "pipe.she: cannot be read (not a regular file)"},
        {{"check", "/dev/zero"}, 2, "/dev/zero: cannot be read (not a regular file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome run = tavrinel(c.arguments, f);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("not a regular file"))) << run.err.toStdString();
        EXPECT_EQ(listing(f), before);
    }
}

TEST(CommandLine, AProgramFolderWithoutItsStyleEngineSaysSoInOneLine)
{
    QTemporaryDir folder;
    const QString alone = folder.path() + QStringLiteral("/tavrinel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), alone));
    const Outcome run = tavrinel({"render", "-o", "x.bmp"}, folder.path(), alone);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tavrinel: yangshi.ini: the style engine cannot be loaded (")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/x_正常.bmp")));
}

TEST(CommandLine, SpeaksEnglishOnlyForAnEnglishLocaleAndWithoutItsChineseTranslation)
{
    // A program folder of its own, whose Chinese translation can be spoilt.
    QTemporaryDir folder;
    const QString f = folder.path();
    const QString program = f + QStringLiteral("/tavrinel");
    const QString chinese = f + QStringLiteral("/translations/tavrinel_zh_CN.qm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), program));
    ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("translations")));
    for (const char* name : {"tavrinel_en.qm", "tavrinel_zh_CN.qm"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/translations/") + QLatin1String(name),
                                f + QStringLiteral("/translations/") + QLatin1String(name)));
    QFile built(chinese);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray good = built.readAll();
    built.close();

    enum class Qm { Good, CutShort, Missing };
    const struct {
        const char* language; // LANGUAGE, unset when empty
        const char* lang;
        Qm qm;
        bool english;
    } cases[] = {
        {"", "C.UTF-8", Qm::Good, false},     {"", "C", Qm::Good, false},         {"", "zh_CN.UTF-8", Qm::Good, false},
        {"", "de_DE.UTF-8", Qm::Good, false}, {"en", "C.UTF-8", Qm::Good, true},  {"", "en_US.UTF-8", Qm::Good, true},
        {"", "C.UTF-8", Qm::CutShort, true},  {"", "C.UTF-8", Qm::Missing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + c.language + " LANG=" + c.lang + " qm " + std::to_string(int(c.qm)));
        QFile::remove(chinese);
        if (c.qm != Qm::Missing) {
            QFile qm(chinese);
            ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
            qm.write(c.qm == Qm::Good ? good : good.left(good.size() / 3));
        }
        QProcessEnvironment environment = inEnglish();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QLatin1String(name));
        if (*c.language)
            environment.insert(QStringLiteral("LANGUAGE"), QLatin1String(c.language));
        environment.insert(QStringLiteral("LANG"), QLatin1String(c.lang));

        const Outcome help = tavrinel({"--help"}, f, program, environment);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "") << "a translation that cannot be read is no problem of the user's";
        const Outcome wrong = tavrinel({"render", "--scale", "7"}, f, program, environment);
        EXPECT_EQ(wrong.status, 2);
        if (c.english) {
            EXPECT_TRUE(help.out.startsWith("Usage: ")) << help.out.toStdString();
            EXPECT_TRUE(help.out.contains("draw one button's states into image files\n"));
            EXPECT_EQ(wrong.err, "tavrinel: --scale: '7' is not a scale; use 1, 1.5, 2 or 3\n");
        } else {
            EXPECT_TRUE(help.out.startsWith(QString::fromUtf8("用法："))) << help.out.toStdString();
            EXPECT_TRUE(help.out.contains(QString::fromUtf8("把一个按钮的各状态画成图片文件\n")));
            EXPECT_EQ(wrong.err, QString::fromUtf8("tavrinel: --scale: '7' 不是缩放比例；请用 1、1.5、2 或 3\n"));
        }
    }
}

TEST(CommandLine, RenderWritesTransparentCornersAtEveryScaleAndReplacesOnlyWithForce)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    QDir(f).mkdir(QStringLiteral("out"));
    Outcome run =
        tavrinel({"render", "--style", "Glossy Gel", "--text", "OK", "--format", "png", "-o", "out/ok.png"}, f);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty() && run.out.isEmpty());
    for (const char* suffix : {"_正常", "_点燃", "_按下", "_禁止"}) {
        const QImage look = image(f + QStringLiteral("/out/ok%1.png").arg(QString::fromUtf8(suffix)));
        ASSERT_EQ(look.size(), QSize(130, 35)) << suffix;
        EXPECT_TRUE(look.hasAlphaChannel());
        EXPECT_EQ(qAlpha(look.pixel(0, 0)), 0) << suffix;
        EXPECT_EQ(qAlpha(look.pixel(65, 17)), 255) << suffix;
    }

    // Scaled looks are drawn at that size, not enlarged: their edges stay as sharp.
    run = tavrinel({"render", "--style", "Glossy Gel", "--text", "OK", "-o", "out/ok.png", "--scale", "2", "--suffixes",
                    "en", "--states", "hot"},
                   f);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage twice = image(f + QStringLiteral("/out/ok_hot@2x.png"));
    EXPECT_EQ(twice.size(), QSize(260, 70));
    const QImage once = image(f + QStringLiteral("/out/ok_点燃.png"));
    EXPECT_NE(twice, once.scaled(260, 70, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(listing(f + QStringLiteral("/out")).size(), 5);

    // A name that exists stops the whole command; --force replaces every file.
    const QByteArray old = QFile(f + QStringLiteral("/out/ok_正常.png")).exists() ? QByteArray("x") : QByteArray();
    ASSERT_FALSE(old.isEmpty());
    run = tavrinel({"render", "--text", "Other", "-o", "out/ok.png"}, f);
    EXPECT_EQ(run.status, 2);
    run = tavrinel({"render", "--text", "Other", "-o", "out/ok.png", "--force"}, f);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_NE(image(f + QStringLiteral("/out/ok_正常.png")), once);
    EXPECT_EQ(QDir(f + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden).size(), 5) << "no leftovers";
}

TEST(CommandLine, TheLooksBeyondTheFourAreDrawnWhenAskedForUnderTheirOwnSuffixes)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    const QStringList common{"render", "--style",  "Soft Pastel",
                             "--size", "90x30",    "--format",
                             "png",    "--states", "default,checked-pressed,checked-hot,checked,focused"};
    ASSERT_EQ(tavrinel(common + QStringList{"-o", "zh.png"}, f).status, 0);
    ASSERT_EQ(tavrinel(common + QStringList{"--suffixes", "en", "-o", "en.png"}, f).status, 0);
    const std::pair<const char*, const char*> suffixes[] = {{"_焦点", "_focused"},
                                                            {"_选中", "_checked"},
                                                            {"_选中点燃", "_checked-hot"},
                                                            {"_选中按下", "_checked-pressed"},
                                                            {"_默认", "_default"}};
    for (const auto& [zh, en] : suffixes) {
        const QImage chinese = image(f + QStringLiteral("/zh%1.png").arg(QString::fromUtf8(zh)));
        ASSERT_EQ(chinese.size(), QSize(90, 30)) << en;
        EXPECT_EQ(chinese, image(f + QStringLiteral("/en%1.png").arg(QLatin1String(en)))) << en;
    }
    EXPECT_EQ(listing(f).size(), 10) << "the four basic looks only when asked for";
    // Each shows something the normal look does not: the ring, the press, the default's ring.
    ASSERT_EQ(tavrinel({"render", "--style", "Soft Pastel", "--size", "90x30", "--format", "png", "--states", "normal",
                        "--suffixes", "en", "-o", "en.png"},
                       f)
                  .status,
              0);
    const QImage normal = image(f + QStringLiteral("/en_normal.png"));
    for (const char* en : {"_focused", "_checked", "_default"})
        EXPECT_NE(image(f + QStringLiteral("/en%1.png").arg(QLatin1String(en))), normal) << en;
}

TEST(CommandLine, ASpriteStacksTheChosenLooksInTheirOrderAsTheySeparatelyAre)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    const QStringList common{"render", "--style", "Flat Dark", "--size", "90x30", "--background", "#336699"};
    ASSERT_EQ(tavrinel(common + QStringList{"--states", "disabled,normal", "--sprite", "-o", "s.png"}, f).status, 0);
    ASSERT_EQ(tavrinel(common + QStringList{"-o", "one.png"}, f).status, 0);
    const QImage sprite = image(f + QStringLiteral("/s.png"));
    ASSERT_EQ(sprite.size(), QSize(90, 60));
    EXPECT_EQ(sprite.copy(0, 0, 90, 30), image(f + QStringLiteral("/one_正常.png")));
    EXPECT_EQ(sprite.copy(0, 30, 90, 30), image(f + QStringLiteral("/one_禁止.png")));
    // The background fills what the style leaves uncovered.
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x)
            ASSERT_EQ(qAlpha(sprite.pixel(x, y)), 255) << x << "," << y;
    }
}

TEST(CommandLine, ABatchWritesEveryGoodRowReportsTheBadOnesAndGivesTheSameFilesWithAnyNumberOfJobs)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    writeFile(f + QStringLiteral("/menu.csv"),
              QByteArrayLiteral("text,width,height,style,font,output\r\n"
                                "确定,100,30,Glossy Gel,,one/ok.png\r\n"
                                "\"取消, 退出\",120,35,Flat Dark,\"DejaVu Sans,12,bold\",one/cancel.png\r\n"
                                "坏,0,30,,,one/bad.png\r\n"
                                "无,80,30,No Such Style,,one/none.png\r\n"
                                "\"两\n行\",130,50,墨竹,,one/two.bmp\r\n"
                                "去,80,30,,,nowhere/go.png\r\n"));
    QDir(f).mkdir(QStringLiteral("one"));
    Outcome run = tavrinel({"batch", "menu.csv", "--jobs", "1"}, f);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QStringLiteral("3 buttons, 12 files in %1 s\n").arg(run.out.section(QLatin1Char(' '), 5, 5)));
    const QStringList problems = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(problems.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("tavrinel: menu.csv: row 4: width: '0' is not a length")));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("tavrinel: menu.csv: row 5: style: no style named")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("row 7: ")) &&
                problems[2].contains(QStringLiteral("does not exist")));
    const QStringList written = listing(f + QStringLiteral("/one"));
    EXPECT_EQ(written.size(), 12);
    EXPECT_EQ(image(f + QStringLiteral("/one/cancel_正常.png")).size(), QSize(120, 35));
    EXPECT_EQ(image(f + QStringLiteral("/one/two_按下.bmp")).size(), QSize(130, 50));

    // Several workers give the very same files.
    QDir(f).rename(QStringLiteral("one"), QStringLiteral("first"));
    QDir(f).mkdir(QStringLiteral("one"));
    run = tavrinel({"batch", "menu.csv", "--jobs", "3"}, f);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 3) << run.err.toStdString();
    for (const QString& name : QDir(f + QStringLiteral("/first")).entryList(QDir::Files)) {
        QFile a(f + QStringLiteral("/first/") + name);
        QFile b(f + QStringLiteral("/one/") + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
}

TEST(CommandLine, StylesHelpAndVersion)
{
    QTemporaryDir folder;
    Outcome run = tavrinel({"styles"}, folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Glossy Gel\t" TAVRINEL_BUILD_DIR "/yangshi/Glossy Gel.she\n")))
        << run.out.toStdString();
    // The built-in style has one name, the one the gallery shows, and --style takes it.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Tavrinel\t" TAVRINEL_BUILD_DIR "/yangshi/052.jpg\n")))
        << run.out.toStdString();
    ASSERT_EQ(tavrinel({"render", "--states", "normal", "-o", "default.png"}, folder.path()).status, 0);
    for (const char* name : {"Tavrinel", "052.jpg"}) {
        SCOPED_TRACE(name);
        run = tavrinel({"render", "--style", name, "--states", "normal", "-o", "named.png", "--force"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(image(folder.filePath("named_正常.png")), image(folder.filePath("default_正常.png")));
    }
    QFile::remove(folder.filePath("default_正常.png"));
    QFile::remove(folder.filePath("named_正常.png"));
    // A program folder whose style folder is gone says so rather than list nothing.
    QTemporaryDir bare;
    const QString copy = bare.filePath(QStringLiteral("tavrinel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), copy));
    QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), bare.filePath(QStringLiteral("yangshi.ini")));
    run = tavrinel({"styles"}, folder.path(), copy);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(bare.filePath(QStringLiteral("yangshi")))) << run.err.toStdString();
    run = tavrinel({"--version"}, folder.path());
    EXPECT_EQ(run.out, QStringLiteral("tavrinel 1.0.11.804\n"));
    run = tavrinel({"--help"}, folder.path());
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"render", "batch", "styles"})
        EXPECT_TRUE(run.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(command)))) << command;
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: tavrinel [options] COMMAND"))) << run.out.toStdString();
    run = tavrinel({"render", "--help"}, folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: tavrinel render [options]\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--sprite")));
    EXPECT_TRUE(listing(folder.path()).isEmpty());
}

TEST(CommandLine, TheGuideDocumentsEveryOptionAndColumn)
{
    QFile guide(QStringLiteral(TAVRINEL_SOURCE_DIR "/docs/command-line.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    QTemporaryDir folder;
    for (const char* command : {"render", "batch"}) {
        const QString help = tavrinel({QString::fromLatin1(command), QStringLiteral("--help")}, folder.path()).out;
        static const QRegularExpression option(QStringLiteral("--([a-z-]+)"));
        int found = 0;
        for (auto match = option.globalMatch(help); match.hasNext(); ++found) {
            const QString name = match.next().captured(1);
            if (!name.startsWith(QLatin1String("help")))
                EXPECT_TRUE(text.contains(QStringLiteral("`--%1").arg(name))) << command << " --" << name.toStdString();
        }
        EXPECT_GE(found, 12) << command;
    }
    for (const char* column : {"text", "width", "height", "style", "font", "output", "icon"})
        EXPECT_TRUE(text.contains(QStringLiteral("| `%1` |").arg(QLatin1String(column)))) << column;
}
