// tavrinel render: one button's looks into image files.

#include "cli/button_job.h"
#include "cli/depfile.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
    ButtonJob job = readButtonOptions(parser);
    QString fitting;
    try {
        fitting = fitCaption(job);
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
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
    if (!fitting.isEmpty())
        printProblem(QCoreApplication::translate("cli", "warning"), fitting);
    try {
        writeButtonPlan(plan);
        writeSheet(sheet, rows);
        if (!depfile.isEmpty())
            writeWhole(depfile, dependencies);
        syncOutputs();
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
    return kExitSuccess;
}
