#include "cli/authoring.h"

#include "platform/outside_library.h"
#include "platform/process.h"
#include "ui/runtime.h"

#include <QApplication>
#include <QFile>
#include <QThreadPool>
#include <array>
#include <cstdio>
#include <cstring>

namespace {
struct Command {
    const char* name;
    int (*run)(const QStringList& arguments);
    bool draws; // needs the widget application and the engine
};
const std::array kCommands{
    Command{"check", runCheck, false},
    Command{"gallery", runGallery, true},
    Command{"new-style", runNewStyle, false},
};
QString (*locateStyleFolder)() = nullptr;
} // namespace

void reportProblem(const QString& what, const QString& why)
{
    std::fprintf(stderr, "tavrinel: %s: %s\n", qUtf8Printable(what), qUtf8Printable(why));
    std::fflush(stderr);
}

QString programStyleFolder()
{
    return locateStyleFolder ? locateStyleFolder() : programDirectory() + QStringLiteral("/yangshi");
}

QByteArray starterStyle(const QString& name)
{
    QFile resource(QStringLiteral(":/starter/starter.she"));
    QByteArray text = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    // A name is one line of text: a line break in it would start a key of its own.
    QString shown = name;
    shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace("\nname = Starter\n", "\nname = " + shown.toUtf8() + '\n');
    return text;
}

int runAuthoringCommand(int argc, char** argv, QString (*styleFolder)())
{
    if (argc < 2)
        return -1;
    const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                      [&](const Command& c) { return std::strcmp(argv[1], c.name) == 0; });
    if (command == kCommands.end())
        return -1;
    locateStyleFolder = styleFolder;
    // These commands show nothing and must run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments{QStringLiteral("tavrinel %1").arg(QLatin1String(command->name))};
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt sees only the program's name: the command parses the rest.
    int qtArgc = 1;
    int result = 0;
    if (!command->draws) {
        QCoreApplication app(qtArgc, argv);
        return command->run(arguments);
    }
    {
        QApplication app(qtArgc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tavrinel"));
        initWindowRuntime();
        result = command->run(arguments);
        QThreadPool::globalInstance()->waitForDone();
    }
    // The engine's styles live in the application: unload it only once that is gone.
    unloadOutsideLibraries();
    return result;
}
