// tavrinel batch: one button per row of a CSV file, over several processes
// (cli/worker_pool.h).

#include "cli/batch_table.h"
#include "cli/batch_tally.h"
#include "cli/button_job.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"
#include "cli/worker_pool.h"
#include "cli/worker_protocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kMaxJobs = 256;

RowResult drawRow(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row)
{
    RowResult result{row, 0, {}};
    try {
        const ButtonPlan plan = planButton(rowJob(defaults, record, columns, row));
        checkButton(plan);
        result.files = writeButtonPlan(plan);
    } catch (const UsageError& error) {
        result.problem = error.what + QStringLiteral(": ") + error.why;
    } catch (const WorkError& error) {
        result.problem = error.what + QStringLiteral(": ") + error.why;
    }
    return result;
}

// Draws the rows of one share of the table (every one with a single worker).
template <typename Report>
void drawRows(const ButtonJob& defaults, const QString& path, int share, int shares, Report report)
{
    Table table;
    openTable(table, path);
    qint64 index = 0;
    while (const std::optional<QStringList> record = table.reader->next()) {
        const qint64 row = index + 2; // the header is row 1
        if (index++ % shares != share)
            continue;
        if (record->size() != table.width) {
            report(RowResult{row, 0,
                             QCoreApplication::translate("cli", "%1 columns, the header has %2")
                                 .arg(record->size())
                                 .arg(table.width)});
            continue;
        }
        report(drawRow(defaults, *record, table.columns, row));
    }
    if (!table.reader->error().isEmpty())
        report(RowResult{index + 2, 0, table.reader->error()});
}

// The buttons of the style sheet, one per row; a row that cannot be drawn is
// left out here and reported when it is drawn.
std::vector<SpriteButton> sheetButtons(const ButtonJob& defaults, const QString& path, const QString& sheet)
{
    Table table;
    openTable(table, path);
    std::vector<SpriteButton> buttons;
    for (qint64 row = 2; const std::optional<QStringList> record = table.reader->next(); ++row) {
        try {
            buttons.push_back(spriteOf(planButton(rowJob(defaults, *record, table.columns, row)), sheet));
        } catch (const UsageError&) {
            continue;
        }
    }
    return buttons;
}

} // namespace

int runBatch(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "cli", "Draws one button per row of a CSV file with the columns text, width, height, style, font and output "
               "(any may be missing; the options give their values then)."));
    parser.addPositionalArgument(QStringLiteral("FILE.csv"),
                                 QCoreApplication::translate("cli", "the table, UTF-8 with a header row"));
    addButtonOptions(parser);
    parser.addOption({QStringLiteral("jobs"),
                      QCoreApplication::translate("cli", "rows drawn at once (default: the number of cores)"),
                      QStringLiteral("N")});
    QCommandLineOption worker(QStringLiteral("worker"), QString(), QStringLiteral("I/N"));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(worker);
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw UsageError{
            QStringLiteral("batch"),
            positional.isEmpty()
                ? QCoreApplication::translate("cli", "no CSV file given; see 'tavrinel batch --help'")
                : QCoreApplication::translate("cli", "one CSV file at a time; see 'tavrinel batch --help'")};
    const QString& path = positional.constFirst();
    int jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || jobs < 1 || jobs > kMaxJobs)
            throw UsageError{QStringLiteral("--jobs"),
                             QCoreApplication::translate("cli", "'%1' is not a number from 1 to %2")
                                 .arg(parser.value(QStringLiteral("jobs")))
                                 .arg(kMaxJobs)};
    }
    const ButtonJob defaults = readButtonOptions(parser);
    const SheetOptions sheet = readSheetOptions(parser, defaults);
    if (!defaults.qss.isEmpty() || !defaults.godotTheme.isEmpty())
        throw UsageError{defaults.qss.isEmpty() ? QStringLiteral("--godot-theme") : QStringLiteral("--qss"),
                         QCoreApplication::translate("cli", "dresses one button; use it with 'tavrinel render'")};

    if (parser.isSet(worker)) {
        // A worker ends with the batch that started it, rather than drawing on alone.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1)
            return kExitFaults;
        const WorkerShare share = readWorkerShare(parser.value(worker));
        drawRows(defaults, path, share.index, share.shares, [](const RowResult& result) {
            const QByteArray line = workerLine(result);
            std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
            std::fflush(stdout);
        });
        return kExitSuccess;
    }

    QElapsedTimer clock;
    clock.start();
    const qint64 rows = checkTable(path);
    std::vector<SpriteButton> buttons;
    if (!sheet.css.isEmpty()) {
        buttons = sheetButtons(defaults, path, sheet.css);
        checkSheet(sheet, buttons, defaults.force);
    }
    Tally tally(path, rows);
    jobs = int(std::min<qint64>(jobs, std::max<qint64>(rows, 1)));
    if (jobs == 1)
        drawRows(defaults, path, 0, 1, [&](const RowResult& result) { tally.count(result); });
    else
        runWorkers(arguments, jobs, path, tally);
    tally.finish();
    try {
        writeSheet(sheet, {{QString(), buttons}});
    } catch (const WorkError& error) {
        tally.fault(error.what, error.why);
    }
    printLine(QCoreApplication::translate("cli", "%1 buttons, %2 files in %3 s")
                  .arg(tally.buttons)
                  .arg(tally.files)
                  .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
    return tally.bad == 0 ? kExitSuccess : kExitFaults;
}
