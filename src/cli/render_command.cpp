// tavrinel render: one button's looks into image files.

#include "cli/button_job.h"
#include "cli/depfile.h"
#include "cli/problems.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"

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

int runRender(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("cli", "Draws a button's looks into image files, one file a look."));
    addButtonOptions(parser);
    addDepfileOption(parser);
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{parser.positionalArguments().constFirst(),
                         QCoreApplication::translate("cli", "unexpected argument; see 'tavrinel render --help'")};
    const ButtonJob job = readButtonOptions(parser);
    const SheetOptions sheet = readSheetOptions(parser, job);
    const ButtonPlan plan = planButton(job);
    checkButton(plan);
    const std::vector<DemoRow> rows{{QString(), {spriteOf(plan, sheet.css)}}};
    checkSheet(sheet, rows.front().buttons, job.force);
    const QString depfile = parser.value(QStringLiteral("depfile"));
    if (parser.isSet(QStringLiteral("depfile")) && depfile.isEmpty())
        throw UsageError{QStringLiteral("--depfile"), QCoreApplication::translate("cli", "needs a file name")};
    QByteArray dependencies;
    if (!depfile.isEmpty()) {
        checkWritable(depfile, true);
        ReadFiles read;
        read.addButton(job);
        dependencies = dependencyFile(depfile, outputsOf(plan).constFirst(), read);
    }
    try {
        writeButtonPlan(plan);
        writeSheet(sheet, rows);
        if (!depfile.isEmpty())
            writeWhole(depfile, dependencies);
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
    return kExitSuccess;
}
