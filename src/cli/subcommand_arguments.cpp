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

namespace {
// The option as it is typed: "-o", "--style".
QString typed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}
} // namespace

bool parseSubcommandArguments(QCommandLineParser& parser, const QStringList& arguments)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        throw UsageError{arguments.constFirst().section(QLatin1Char(' '), -1), parser.errorText()};
    if (parser.isSet(help)) {
        printLine(helpText(parser, arguments.constFirst()));
        return false;
    }
    // Every option takes one value: a second one would quietly win over the
    // first, and an empty one would quietly mean the default. Only an empty
    // caption says something (a button without text).
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        if (values.size() > 1)
            throw UsageError{typed(name), QCoreApplication::translate("cli", "given more than once; give it once")};
        if (values.contains(QString()) && name != QLatin1String("text"))
            throw UsageError{typed(name), QCoreApplication::translate(
                                              "cli", "an empty value; leave the option out for its default")};
    }
    return true;
}
