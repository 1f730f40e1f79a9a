#include "cli/subcommand_arguments.h"

#include "cli/problems.h"

#include <QCommandLineParser>
#include <QCoreApplication>

QString helpText(const QCommandLineParser& parser, const QString& usage)
{
    // Qt names the program by the path it was started from; the help names the command.
    QString text = parser.helpText().trimmed();
    const QString program = QCoreApplication::arguments().value(0);
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype at = program.isEmpty() ? -1 : text.left(lineEnd).indexOf(program);
    if (at >= 0)
        text.replace(at, program.size(), usage);
    return text;
}

bool parseSubcommandArguments(QCommandLineParser& parser, const QStringList& arguments)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        throw UsageError{arguments.constFirst().section(QLatin1Char(' '), -1), parser.errorText()};
    if (parser.isSet(help)) {
        printLine(helpText(parser, arguments.constFirst()));
        return false;
    }
    return true;
}
