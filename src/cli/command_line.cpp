#include "cli/command_line.h"

#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "platform/outside_library.h"
#include "platform/song_font.h"
#include "platform/translation.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QString generalHelp(const QCommandLineParser& parser)
{
    QString text = helpText(parser, QStringLiteral("tavrinel")) + QLatin1Char('\n');
    text += QCoreApplication::translate("cli", "\nCommands:\n");
    qsizetype width = 0;
    for (const Subcommand& command : subcommands())
        width = std::max(width, qsizetype(std::strlen(command.name)));
    for (const Subcommand& command : subcommands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name).leftJustified(width),
                         QCoreApplication::translate("cli", command.summary));
    text += QCoreApplication::translate("cli", "\n'tavrinel COMMAND --help' tells the options of a command.\n"
                                               "With no arguments, tavrinel opens its window.\n");
    return text;
}

int dispatch(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("cli", "Tavrinel makes push-button images."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QCoreApplication::translate("cli", "what to do"),
                                 QStringLiteral("COMMAND [OPTIONS]"));
    // The options after the command are the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments)) {
        printProblem(QStringLiteral("tavrinel"), parser.errorText());
        return kExitUsage;
    }
    if (parser.isSet(help)) {
        printLine(generalHelp(parser).trimmed());
        return kExitSuccess;
    }
    if (parser.isSet(version)) {
        printLine(QStringLiteral("tavrinel %1").arg(QStringLiteral(TAVRINEL_VERSION)));
        return kExitSuccess;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        printProblem(QStringLiteral("tavrinel"),
                     QCoreApplication::translate("cli", "no command given; see 'tavrinel --help'"));
        return kExitUsage;
    }
    for (const Subcommand& command : subcommands()) {
        if (rest.constFirst() != QLatin1String(command.name))
            continue;
        try {
            return command.run(QStringList{QStringLiteral("tavrinel %1").arg(rest.constFirst())} + rest.mid(1));
        } catch (const UsageError& error) {
            printProblem(error.what, error.why);
            return kExitUsage;
        }
    }
    printProblem(rest.constFirst(), QCoreApplication::translate("cli", "unknown command; see 'tavrinel --help'"));
    return kExitUsage;
}

// Qt's own notes (a runtime folder it had to guess, a missing font) are no
// problem of the command's and would break the one-line-per-problem rule.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavrinel: %s\n", qUtf8Printable(message));
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    // Always offscreen: these commands show nothing and must run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments;
    arguments << QStringLiteral("tavrinel");
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!qEnvironmentVariableIsSet("TAVRINEL_DEBUG"))
        qInstallMessageHandler(keepQuiet);
    // Qt would take "--style" and other arguments of its own out of argv: it
    // sees only the program's name, and the commands parse the rest.
    int qtArgc = 1;
    int result = kExitSuccess;
    {
        QApplication app(qtArgc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tavrinel"));
        QCoreApplication::setApplicationVersion(QStringLiteral(TAVRINEL_VERSION));
        installSongFont();
        installCaptionFace();
        installTranslation();
        result = dispatch(arguments);
        releaseStyles();
        QThreadPool::globalInstance()->waitForDone();
    }
    // The engine's styles live in the application: unload it only once that is gone.
    unloadOutsideLibraries();
    return result;
}
