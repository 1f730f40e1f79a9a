// tavrinel styles: the styles that --style NAME finds.

#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

int runStyles(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("cli", "Lists the style folder: each style's name, a tab and its path."));
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{parser.positionalArguments().constFirst(),
                         QCoreApplication::translate("cli", "unexpected argument; see 'tavrinel styles --help'")};
    // An empty list must not pass for an empty folder.
    if (const QString folder = styleFolderPath(); !QFileInfo(folder).isDir()) {
        printProblem(folder, QCoreApplication::translate("cli", "the style folder does not exist"));
        return kExitFaults;
    }
    for (const StyleEntry& style : listStyles())
        printLine(style.name + QLatin1Char('\t') + style.path);
    return kExitSuccess;
}
