// tavrinel batch: one button per row of a CSV file, over several processes.
//
// Each worker is this program again ("batch ... --worker I/N"): it reads the
// file itself, draws the rows whose index modulo N is I and reports each on
// its standard output. Processes rather than threads, because the styles draw
// through Qt's pixmaps and pixmap cache, which belong to the GUI thread.

#include "cli/button_job.h"
#include "cli/csv_reader.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kMaxJobs = 256;

enum Column { Text, Width, Height, Style, Font, Output, kColumnCount };
constexpr std::array<const char*, kColumnCount> kColumnNames{"text", "width", "height", "style", "font", "output"};

// Where each known column is in the file's records.
using ColumnMap = std::array<int, kColumnCount>;

ColumnMap readHeader(const QStringList& header, const QString& file)
{
    ColumnMap map;
    map.fill(-1);
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        const auto at = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                     [&](const char* known) { return name == QLatin1String(known); });
        if (at == kColumnNames.end())
            throw UsageError{file,
                             QCoreApplication::translate("cli", "unknown column '%1' in the header; the columns are "
                                                                "text, width, height, style, font, output")
                                 .arg(header[i])};
        int& slot = map[std::size_t(at - kColumnNames.begin())];
        if (slot >= 0)
            throw UsageError{
                file, QCoreApplication::translate("cli", "the column '%1' appears twice in the header").arg(name)};
        slot = i;
    }
    return map;
}

struct Table {
    QFile file;
    std::unique_ptr<CsvReader> reader;
    ColumnMap columns{};
    qsizetype width = 0;
};

// Opens the file and reads its header; throws UsageError for a file that cannot be a table.
void openTable(Table& table, const QString& path)
{
    table.file.setFileName(path);
    if (!table.file.open(QIODevice::ReadOnly))
        throw UsageError{path, QCoreApplication::translate("cli", "cannot be read (%1)").arg(table.file.errorString())};
    table.reader = std::make_unique<CsvReader>(&table.file);
    const std::optional<QStringList> header = table.reader->next();
    if (!header) {
        if (!table.reader->error().isEmpty())
            throw UsageError{path, table.reader->error()};
        throw UsageError{path, QCoreApplication::translate("cli", "the file is empty; it needs a header row")};
    }
    table.columns = readHeader(*header, path);
    table.width = header->size();
}

// Reads the whole file once so that a table with a fault is refused before
// anything is written; gives the number of rows.
qint64 checkTable(const QString& path)
{
    Table table;
    openTable(table, path);
    qint64 rows = 0;
    while (const std::optional<QStringList> record = table.reader->next()) {
        if (record->size() != table.width)
            throw UsageError{path,
                             QCoreApplication::translate("cli", "row %1 (line %2) has %3 columns, the header has %4")
                                 .arg(rows + 2)
                                 .arg(table.reader->line())
                                 .arg(record->size())
                                 .arg(table.width)};
        ++rows;
    }
    if (!table.reader->error().isEmpty())
        throw UsageError{path, table.reader->error()};
    return rows;
}

// What became of one row.
struct RowResult {
    qint64 row = 0;
    int files = 0;
    QString problem; // empty when it was drawn
};

// The button of a row: the defaults with the row's cells; throws UsageError.
ButtonJob rowJob(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row)
{
    auto cell = [&](Column column) -> QString {
        const int at = columns[std::size_t(column)];
        return at >= 0 ? record.value(at) : QString();
    };
    auto given = [&](Column column) { return !cell(column).trimmed().isEmpty(); };
    ButtonJob job = defaults;
    if (columns[Text] >= 0)
        job.text = cell(Text);
    if (given(Width))
        job.size.setWidth(readLength(cell(Width), QStringLiteral("width")));
    if (given(Height))
        job.size.setHeight(readLength(cell(Height), QStringLiteral("height")));
    if (given(Style))
        job.style = loadStyle(cell(Style).trimmed(), QStringLiteral("style"));
    if (given(Font))
        job.font = readFont(cell(Font), QStringLiteral("font"));
    job.output = given(Output) ? cell(Output).trimmed() : numberedOutput(defaults, row);
    return job;
}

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

// The progress bar, on standard error when that is a terminal.
class Progress {
public:
    explicit Progress(qint64 total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) { clock_.start(); }
    void step()
    {
        ++done_;
        if (shown_ && (clock_.elapsed() - drawnAt_ >= 100 || done_ == total_))
            draw();
    }
    // Clears the bar for a line of its own.
    void clear()
    {
        if (shown_ && drawnAt_ >= 0)
            std::fputs("\r\033[K", stderr);
    }
    void redraw()
    {
        if (shown_ && drawnAt_ >= 0)
            draw();
    }

private:
    void draw()
    {
        constexpr int kWidth = 40;
        const int filled = total_ > 0 ? int(done_ * kWidth / total_) : kWidth;
        std::fprintf(stderr, "\r[%s%s] %lld/%lld", QByteArray(filled, '#').constData(),
                     QByteArray(kWidth - filled, '.').constData(), static_cast<long long>(done_),
                     static_cast<long long>(total_));
        std::fflush(stderr);
        drawnAt_ = clock_.elapsed();
    }
    qint64 total_;
    qint64 done_ = 0;
    bool shown_;
    QElapsedTimer clock_;
    qint64 drawnAt_ = -1;
};

struct Tally {
    qint64 buttons = 0;
    qint64 files = 0;
    qint64 bad = 0;
};

void count(Tally& tally, Progress& progress, const QString& path, const RowResult& result)
{
    tally.files += result.files;
    if (result.problem.isEmpty()) {
        ++tally.buttons;
    } else {
        ++tally.bad;
        progress.clear();
        printProblem(QCoreApplication::translate("cli", "%1: row %2").arg(path).arg(result.row), result.problem);
        progress.redraw();
    }
    progress.step();
}

// A worker's line: "ROW FILES" for a drawn row, "ROW FILES PROBLEM" for a bad one.
QByteArray workerLine(const RowResult& result)
{
    QString line = QStringLiteral("%1 %2").arg(result.row).arg(result.files);
    if (!result.problem.isEmpty())
        line += QLatin1Char(' ') + QString(result.problem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.toUtf8() + '\n';
}

RowResult parseWorkerLine(const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    RowResult result;
    result.row = line.section(QLatin1Char(' '), 0, 0).toLongLong();
    result.files = line.section(QLatin1Char(' '), 1, 1).toInt();
    result.problem = line.section(QLatin1Char(' '), 2);
    return result;
}

void runWorkers(const QStringList& arguments, int jobs, const QString& path, Tally& tally, Progress& progress)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    QEventLoop loop;
    int running = jobs;
    for (int i = 0; i < jobs; ++i) {
        auto worker = std::make_unique<QProcess>();
        QProcess* process = worker.get();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(process, &QProcess::readyReadStandardOutput, process, [&, process] {
            while (process->canReadLine())
                count(tally, progress, path, parseWorkerLine(process->readLine()));
        });
        QObject::connect(process, &QProcess::finished, process, [&, process, i](int code, QProcess::ExitStatus status) {
            while (process->canReadLine())
                count(tally, progress, path, parseWorkerLine(process->readLine()));
            if (status != QProcess::NormalExit || code != 0) {
                ++tally.bad;
                progress.clear();
                printProblem(path, QCoreApplication::translate(
                                       "cli", "worker %1 of %2 ended early (%3); its remaining rows were not drawn")
                                       .arg(i + 1)
                                       .arg(jobs)
                                       .arg(status == QProcess::NormalExit
                                                ? QCoreApplication::translate("cli", "status %1").arg(code)
                                                : process->errorString()));
            }
            if (--running == 0)
                loop.quit();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [&, process](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            ++tally.bad;
            printProblem(
                path,
                QCoreApplication::translate("cli", "a worker could not be started (%1)").arg(process->errorString()));
            if (--running == 0)
                loop.quit();
        });
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("batch")} + arguments.mid(1) +
                           QStringList{QStringLiteral("--worker"), QStringLiteral("%1/%2").arg(i).arg(jobs)});
        workers.push_back(std::move(worker));
    }
    loop.exec();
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
        const QString share = parser.value(worker);
        const int index = share.section(QLatin1Char('/'), 0, 0).toInt();
        const int shares = std::max(1, share.section(QLatin1Char('/'), 1, 1).toInt());
        drawRows(defaults, path, index, shares, [](const RowResult& result) {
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
    Progress progress(rows);
    Tally tally;
    jobs = int(std::min<qint64>(jobs, std::max<qint64>(rows, 1)));
    if (jobs == 1)
        drawRows(defaults, path, 0, 1, [&](const RowResult& result) { count(tally, progress, path, result); });
    else
        runWorkers(arguments, jobs, path, tally, progress);
    progress.clear();
    try {
        writeSheet(sheet, {{QString(), buttons}});
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        ++tally.bad;
    }
    printLine(QCoreApplication::translate("cli", "%1 buttons, %2 files in %3 s")
                  .arg(tally.buttons)
                  .arg(tally.files)
                  .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
    return tally.bad == 0 ? kExitSuccess : kExitFaults;
}
