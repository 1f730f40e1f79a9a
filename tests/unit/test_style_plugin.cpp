// The Qt style plugin as any Qt program meets it: a sample program that links
// nothing of ours is dressed through QT_STYLE_OVERRIDE or -style alone, and
// must look exactly as the engine dresses the same widgets in process.

#include "sample_widgets.h"
#include "style/engine_binding.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SampleRun {
    QImage image;
    QString errors;
    QString said; // standard output: the style the program was given
    int exitCode = -1;
};

// The sample program in a home of its own; env adds to (or, with an empty
// value, removes from) the environment.
SampleRun runSample(const QTemporaryDir& home, const QStringList& arguments,
                    const std::vector<std::pair<QString, QString>>& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_STYLE_OVERRIDE", "TAVRINEL_STYLE", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TAVRINEL_BUILD_DIR "/plugins"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    for (const auto& [name, value] : env) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    const QString picture = home.filePath(QStringLiteral("sample.png"));
    QFile::remove(picture);
    QProcess sample;
    sample.setProcessEnvironment(environment);
    sample.start(QStringLiteral(STYLE_SAMPLE), QStringList{QStringLiteral("--grab"), picture} + arguments);
    SampleRun run;
    if (!sample.waitForFinished(60000)) {
        sample.kill();
        sample.waitForFinished();
        return run;
    }
    run.exitCode = sample.exitCode();
    run.errors = QString::fromUtf8(sample.readAllStandardError());
    run.said = QString::fromUtf8(sample.readAllStandardOutput()).trimmed();
    run.image = QImage(picture).convertToFormat(QImage::Format_RGB32);
    return run;
}

// The sample panel as the engine dresses it in this process.
QImage dressedByEngine(const QString& style)
{
    EXPECT_EQ(StyleAttachEx(style, QString()), 0) << style.toStdString();
    const auto panel = makeSamplePanel();
    return renderSample(panel.get());
}

QImage fusion(const QTemporaryDir& home)
{
    const SampleRun run = runSample(home, {QStringLiteral("-style"), QStringLiteral("fusion")}, {});
    EXPECT_FALSE(run.image.isNull());
    return run.image;
}

const QString kStyles = QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi/");

TEST(StylePlugin, DressesAProgramExactlyAsTheEngineDoes)
{
    QTemporaryDir home;
    const QImage plain = fusion(home);
    struct Case {
        const char* what;
        QStringList arguments;
        QString style;    // TAVRINEL_STYLE; empty: not set
        QString expected; // the file the engine is given
    };
    const std::vector<Case> cases{
        {"override, a style file", {}, kStyles + "Flat Dark.she", kStyles + "Flat Dark.she"},
        {"override, an image style", {}, kStyles + "Jade Tiles.she", kStyles + "Jade Tiles.she"},
        {"-style, a style file", {"-style", "tavrinel"}, kStyles + "Sunset.she", kStyles + "Sunset.she"},
        {"no style named: the built-in one", {}, {}, QStringLiteral(TAVRINEL_BUILD_DIR "/generated/052.jpg")},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<QString, QString>> env{{QStringLiteral("TAVRINEL_STYLE"), c.style}};
        if (c.arguments.isEmpty())
            env.emplace_back(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tavrinel"));
        const SampleRun run = runSample(home, c.arguments, env);
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.errors.toStdString();
        EXPECT_EQ(run.errors.toStdString(), "") << c.what;
        ASSERT_FALSE(run.image.isNull()) << c.what;
        EXPECT_NE(run.image, plain) << c.what;
        EXPECT_EQ(run.image, dressedByEngine(c.expected)) << c.what;
        EXPECT_EQ(run.said.toStdString(), "style tavrinel, class TavrinelStyle") << c.what;
    }
}

TEST(StylePlugin, AStyleThatCannotBeWornIsReportedInOneLineAndFusionIsWorn)
{
    QTemporaryDir home;
    const QImage plain = fusion(home);
    QFile damaged(home.filePath(QStringLiteral("damaged.she")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(".SHE 1\n[button]\nfill = #zzzzzz\n");
    damaged.close();
    struct Case {
        QString style;
        QString reason;
    };
    const std::vector<Case> cases{
        {damaged.fileName(), QStringLiteral("yangshi: %1: not a style: ").arg(damaged.fileName())},
        {home.filePath(QStringLiteral("missing.she")),
         QStringLiteral("yangshi: %1: cannot be read").arg(home.filePath(QStringLiteral("missing.she")))},
        {QStringLiteral("No Such Style"), QStringLiteral("yangshi: No Such Style: no such file, nor a style of that "
                                                         "name in ")},
    };
    for (const Case& c : cases) {
        const SampleRun run = runSample(home, {},
                                        {{QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tavrinel")},
                                         {QStringLiteral("TAVRINEL_STYLE"), c.style}});
        ASSERT_EQ(run.exitCode, 0) << c.style.toStdString();
        EXPECT_TRUE(run.errors.startsWith(c.reason)) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.endsWith(QLatin1Char('\n'))) << run.errors.toStdString();
        EXPECT_EQ(run.image, plain) << c.style.toStdString();
        // Qt names the style by the key it asked for; its class and mark say what it is.
        EXPECT_EQ(run.said.toStdString(), "style tavrinel, class QFusionStyle, refused") << c.style.toStdString();
    }
}

TEST(StylePlugin, ANameIsLookedUpInTheUsersFolderThenInTheShippedOne)
{
    QTemporaryDir home;
    QTemporaryDir data;
    const auto place = [](const QString& folder, const QString& name, const QString& from) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(from, folder + QLatin1Char('/') + name));
    };
    const QString defaultFolder = home.filePath(QStringLiteral(".local/share/tavrinel/yangshi"));
    const QString ownFolder = data.filePath(QStringLiteral("tavrinel/yangshi"));
    place(defaultFolder, QStringLiteral("Mine.she"), kStyles + "Walnut Panel.she");
    // A user's file of a shipped style's name is the one worn.
    place(defaultFolder, QStringLiteral("Sunset.she"), kStyles + "Flat Light.she");
    place(ownFolder, QStringLiteral("Other.style"), kStyles + "Ocean Night.she");
    struct Case {
        QString name;
        bool ownDataFolder; // XDG_DATA_HOME set to data
        QString expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Mine"), false, kStyles + "Walnut Panel.she"},
        {QStringLiteral("Mine.she"), false, kStyles + "Walnut Panel.she"},
        {QStringLiteral("Sunset"), false, kStyles + "Flat Light.she"},
        {QStringLiteral("Other"), true, kStyles + "Ocean Night.she"},
        {QStringLiteral("Neon Outline"), true, kStyles + "Neon Outline.she"},
        {QStringLiteral("Sunset"), true, kStyles + "Sunset.she"},
        // Names as people type them.
        {QStringLiteral("flat dark"), true, kStyles + "Flat Dark.she"},
        {QStringLiteral("JADE TILES.she"), true, kStyles + "Jade Tiles.she"},
        {QStringLiteral("mine"), false, kStyles + "Walnut Panel.she"},
    };
    for (const Case& c : cases) {
        const SampleRun run = runSample(home, {},
                                        {{QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tavrinel")},
                                         {QStringLiteral("TAVRINEL_STYLE"), c.name},
                                         {QStringLiteral("XDG_DATA_HOME"), c.ownDataFolder ? data.path() : QString()}});
        ASSERT_EQ(run.exitCode, 0) << c.name.toStdString();
        EXPECT_EQ(run.errors.toStdString(), "") << c.name.toStdString();
        EXPECT_EQ(run.image, dressedByEngine(c.expected)) << c.name.toStdString();
    }
}

} // namespace

// A program that wears the plugin and then loads the engine itself (Tavrinel
// started with QT_STYLE_OVERRIDE=tavrinel) holds two copies of the painter; the
// pictures one caches must never stand in for the other's.
TEST(StylePlugin, ThePluginAndTheEngineInOneProcessKeepTheirOwnLooks)
{
    QTemporaryDir home;
    const SampleRun sunset = runSample(home, {},
                                       {{QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tavrinel")},
                                        {QStringLiteral("TAVRINEL_STYLE"), kStyles + "Sunset.she"}});
    ASSERT_FALSE(sunset.image.isNull());

    qputenv("TAVRINEL_STYLE", QFile::encodeName(kStyles + "Flat Dark.she"));
    QCoreApplication::addLibraryPath(QStringLiteral(TAVRINEL_BUILD_DIR "/plugins"));
    QStyle* plugin = QStyleFactory::create(QStringLiteral("tavrinel"));
    ASSERT_NE(plugin, nullptr);
    QApplication::setStyle(plugin);
    {
        const auto panel = makeSamplePanel();
        renderSample(panel.get());
    }
    EXPECT_EQ(dressedByEngine(kStyles + "Sunset.she"), sunset.image);
    qunsetenv("TAVRINEL_STYLE");
}

// A program may offer a choice of styles: leaving the plugin's style gives the
// next style its own palettes again, except one the program set itself.
TEST(StylePlugin, ChangingStyleAfterwardsDropsThePalettesOfTheStyleOnly)
{
    QCoreApplication::addLibraryPath(QStringLiteral(TAVRINEL_BUILD_DIR "/plugins"));
    qputenv("TAVRINEL_STYLE", QFile::encodeName(kStyles + "Flat Dark.she"));
    const QPalette before = QApplication::palette();
    const QColor window = before.color(QPalette::Window);
    const QColor list = QApplication::palette("QListWidget").color(QPalette::Base);
    for (const bool ownPalette : {false, true}) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("tavrinel")));
        ASSERT_NE(QApplication::palette().color(QPalette::Window), window);
        ASSERT_NE(QApplication::palette("QListWidget").color(QPalette::Base), list);
        QPalette own = before;
        own.setColor(QPalette::Window, Qt::red);
        if (ownPalette)
            QApplication::setPalette(own);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), ownPalette ? QColor(Qt::red) : window);
        EXPECT_EQ(QApplication::palette("QListWidget").color(QPalette::Base), list) << ownPalette;
        QApplication::setPalette(QPalette());
    }
    qunsetenv("TAVRINEL_STYLE");
}
