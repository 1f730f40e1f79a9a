// tavrinel batch: one button per row of a CSV file, over several processes
// (cli/worker_pool.h); with --update only the rows that are out of date
// (cli/batch_update.h).

#include "cli/batch_table.h"
#include "cli/batch_tally.h"
#include "cli/batch_update.h"
#include "cli/button_job.h"
#include "cli/depfile.h"
#include "cli/merge_css.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"
#include "cli/watch.h"
#include "cli/worker_pool.h"
#include "cli/worker_protocol.h"
#include "platform/whole_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxJobs = 256;

// What the rows are drawn with beyond their cells.
struct Drawing {
    const UpdateOptions* options = nullptr;
    const Manifest* manifest = nullptr; // with --update
    const FileGate* gate = nullptr;
};

QString outputCell(const QStringList& record, const ColumnMap& columns)
{
    return columns[Output] >= 0 ? record.value(columns[Output]) : QString();
}

bool inOurShard(const Drawing& drawing, const QStringList& record, const ColumnMap& columns, qint64 row)
{
    return !drawing.options->shard || inShard(*drawing.options->shard, shardKey(outputCell(record, columns), row));
}

// Nothing when --update finds the row needs no drawing.
std::optional<RowResult> drawRow(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns,
                                 qint64 row, const Drawing& drawing, const QString& path)
{
    RowResult result{row, 0, {}};
    try {
        ButtonJob job = rowJob(defaults, record, columns, row);
        if (drawing.options->update) {
            if (rowState(*drawing.manifest, plannedRow(job), drawing.options->force) != RowState::Draw)
                return std::nullopt;
            // The gate decides which existing files may be replaced.
            job.force = true;
            job.gate = drawing.gate;
        }
        const QString fitting = fitCaption(job);
        const ButtonPlan plan = planButton(job);
        checkButton(plan);
        if (!fitting.isEmpty())
            printProblem(QCoreApplication::translate("cli", "warning: %1: row %2").arg(path).arg(row), fitting);
        result.files = writeButtonPlan(plan, &result.records);
    } catch (const UsageError& error) {
        result.problem = error.what + QStringLiteral(": ") + error.why;
    } catch (const WorkError& error) {
        result.problem = error.what + QStringLiteral(": ") + error.why;
    }
    return result;
}

// Draws the rows of one share of the table (every one with a single worker).
template <typename Report>
void drawRows(const ButtonJob& defaults, const QString& path, int share, int shares, const Drawing& drawing,
              Report report)
{
    Table table;
    openTable(table, path);
    qint64 index = 0;
    while (const std::optional<QStringList> record = table.reader->next()) {
        if (stopAsked())
            return;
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
        if (!inOurShard(drawing, *record, table.columns, row)) {
            report(RowResult{row, 0, {}, true});
            continue;
        }
        report(drawRow(defaults, *record, table.columns, row, drawing, path).value_or(RowResult{row, 0, {}, true}));
    }
    if (!table.reader->error().isEmpty())
        report(RowResult{index + 2, 0, table.reader->error()});
}

// What the batch knows of its rows before drawing: which need drawing (every
// one without --update), the buttons of the style sheet, the files read.
struct Survey {
    qint64 toDraw = 0;
    qint64 upToDate = 0;
    qint64 changedByHand = 0;
    qint64 unreadable = 0;             // rows that cannot be planned
    QHash<qint64, PlannedRow> planned; // by row, the rows to draw
    std::vector<RowRecord> refreshed;  // up-to-date rows whose times moved
    std::vector<QString> refreshedKeys;
    QSet<QString> named;            // every output of the rows, absolute
    std::vector<RowButton> buttons; // of the style sheet, every row
    ReadFiles read;
    QString firstOutput;
};

Survey survey(const ButtonJob& defaults, const QString& path, const UpdateOptions& options, const Manifest& manifest,
              const SheetOptions& sheet, const std::function<void()>& meanwhile = {})
{
    Survey found;
    found.read.add(path);
    Table table;
    openTable(table, path);
    const Drawing drawing{&options, &manifest, nullptr};
    constexpr qint64 kRowsBetween = 64; // rows planned between two looks at what else is going on
    for (qint64 row = 2; const std::optional<QStringList> record = table.reader->next(); ++row) {
        if (meanwhile && row % kRowsBetween == 0)
            meanwhile();
        const bool ours = inOurShard(drawing, *record, table.columns, row);
        if (!ours && sheet.css.isEmpty())
            continue;
        try {
            const ButtonJob job = rowJob(defaults, *record, table.columns, row);
            if (!sheet.css.isEmpty())
                found.buttons.push_back({ours ? row : -row, spriteOf(planButton(job), sheet.css)});
            if (!ours)
                continue;
            found.read.addButton(job);
            PlannedRow planned = plannedRow(job);
            if (found.firstOutput.isEmpty())
                found.firstOutput = planned.outputs.constFirst();
            for (const QString& output : planned.absolute)
                found.named.insert(output);
            const RowState state = options.update ? rowState(manifest, planned, options.force) : RowState::Draw;
            if (state == RowState::UpToDate) {
                ++found.upToDate;
                // A file touched but not changed keeps its record with its new time.
                RowRecord record = *manifest.find(planned.key);
                bool moved = false;
                for (FileRecord& file : record.files) {
                    const std::optional<FileRecord> now = statFile(file.path);
                    if (now && (now->modified != file.modified || now->size != file.size)) {
                        file.modified = now->modified;
                        moved = true;
                    }
                }
                if (moved) {
                    found.refreshedKeys.push_back(planned.key);
                    found.refreshed.push_back(std::move(record));
                }
            } else if (state == RowState::ChangedByHand) {
                ++found.changedByHand;
            } else {
                ++found.toDraw;
                found.planned.insert(row, planned);
            }
        } catch (const UsageError&) {
            // Reported when the row is drawn.
            if (ours) {
                ++found.unreadable;
                ++found.toDraw;
            }
        }
    }
    return found;
}

// The number of workers: one a core, and no more than the rows need (a
// worker's start costs about as much as drawing a few dozen rows). Busy cores
// are not left out: a batch that writes to a disk waits on it more than it
// computes, and fewer workers then made it several times slower.
int defaultJobs(qint64 rows)
{
    constexpr qint64 kRowsPerWorker = 48;
    return int(std::clamp<qint64>((rows + kRowsPerWorker - 1) / kRowsPerWorker, 1, QThread::idealThreadCount()));
}

// The manifest's record of a drawn row, from the records its drawer told when
// they are complete, else from its files as they are now.
void recordRow(Manifest& manifest, const PlannedRow& planned, const std::vector<FileRecord>& told)
{
    RowRecord record{planned.digest, {}};
    if (told.size() == std::size_t(planned.absolute.size()) &&
        std::all_of(told.begin(), told.end(),
                    [](const FileRecord& file) { return file.size >= 0 && !file.hash.isEmpty(); })) {
        for (std::size_t i = 0; i < told.size(); ++i) {
            record.files.push_back(told[i]);
            record.files.back().path = planned.absolute[qsizetype(i)];
        }
        manifest.put(planned.key, record);
        return;
    }
    for (const QString& output : planned.absolute) {
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::optional<FileRecord> written = recordFile(output, file.readAll());
        if (!written)
            return;
        record.files.push_back(*written);
    }
    manifest.put(planned.key, record);
}

// Writes a file unless it holds the bytes already; throws WorkError.
void writeChanged(const QString& path, const QByteArray& bytes)
{
    QFile existing(path);
    if (QFileInfo(path).isFile() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    writeWhole(path, bytes);
}

void writeSheetChanged(const SheetOptions& sheet, const std::vector<SpriteButton>& buttons)
{
    writeChanged(sheet.css, spriteStyleSheet(buttons).toUtf8());
    if (!sheet.html.isEmpty())
        writeChanged(sheet.html, spriteDemoPage({{QString(), buttons}},
                                                relativeUrl(QFileInfo(sheet.html).absolutePath(), sheet.css),
                                                QFileInfo(sheet.css).completeBaseName())
                                     .toUtf8());
}

struct Batch {
    QStringList arguments;
    QString path;
    ButtonJob defaults;
    SheetOptions sheet;
    UpdateOptions options;
    std::optional<int> jobs; // --jobs
    OutputBounds bounds;
};

// The number of files of the row, when all of them are files made since the
// time given (by the clock the file system stamps files with).
std::optional<int> writtenSince(const Batch& batch, qint64 row, const timespec& since)
{
    Table table;
    openTable(table, batch.path);
    for (qint64 at = 2; const std::optional<QStringList> record = table.reader->next(); ++at) {
        if (at != row)
            continue;
        const QStringList files = rowFiles(batch.defaults, *record, table.columns, row);
        for (const QString& file : files) {
            struct stat info {};
            if (lstat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
                std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec) < std::pair(since.tv_sec, since.tv_nsec))
                return std::nullopt;
        }
        return int(files.size());
    }
    return std::nullopt;
}

// One run over the table; gives its exit status, and the files read when asked.
int runPass(const Batch& batch, QStringList* read = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    timespec started{};
    clock_gettime(CLOCK_REALTIME_COARSE, &started);
    const UpdateOptions& options = batch.options;
    const qint64 rows = checkTable(batch.path, batch.defaults, batch.bounds);
    for (const auto& [option, file] :
         {std::pair{QStringLiteral("--css"), batch.sheet.css}, std::pair{QStringLiteral("--html"), batch.sheet.html}}) {
        if (!file.isEmpty())
            checkInside(batch.bounds, file, option);
    }
    // Every run keeps the manifest, so that a later --update knows what a plain run drew.
    Manifest manifest;
    QString notManifest;
    if (QString why; !manifest.read(options.manifestPath, &why)) {
        const QString text = QCoreApplication::translate("cli", "is no manifest of this program (%1); remove it, and "
                                                                "the next --update draws every row again")
                                 .arg(why);
        if (options.update)
            throw UsageError{options.manifestPath, text};
        // A plain batch draws all the same, and leaves the file as it is.
        notManifest = text;
    }
    // A plain batch of several jobs starts its workers at once and plans the
    // rows for its manifest meanwhile: nothing planned here changes what they
    // draw. The rows they report before theirs is planned wait for it.
    const bool plain = !options.update && !options.shard;
    const int plainJobs = int(std::min<qint64>(batch.jobs.value_or(defaultJobs(rows)), rows));
    const bool early = plain && batch.sheet.css.isEmpty() && options.depfile.isEmpty() && plainJobs > 1;
    Survey found;
    bool surveyed = false;
    bool recorded = false;
    std::vector<RowResult> waiting;
    const auto onRow = [&](const RowResult& result) {
        if (!result.problem.isEmpty())
            return;
        if (!surveyed) {
            waiting.push_back(result);
            return;
        }
        if (const auto planned = found.planned.constFind(result.row); planned != found.planned.constEnd()) {
            recordRow(manifest, *planned, result.records);
            recorded = true;
        }
    };
    std::optional<Tally> counting;
    const auto startCounting = [&](qint64 toDraw) {
        counting.emplace(batch.path, toDraw);
        counting->onRow = onRow;
    };
    std::optional<WorkerPool> pool;
    if (early) {
        startCounting(rows);
        counting->share(plainJobs, rows + 1);
        counting->wasWritten = [&](qint64 row) { return writtenSince(batch, row, started); };
        pool.emplace(batch.arguments, plainJobs, *counting);
    }
    found = survey(batch.defaults, batch.path, options, manifest, batch.sheet,
                   pool ? std::function<void()>([&] { pool->pump(); }) : std::function<void()>());
    surveyed = true;
    for (const RowResult& result : std::exchange(waiting, {}))
        onRow(result);
    if (plain)
        found.toDraw = rows;
    SheetOptions sheet = batch.sheet;
    if (!sheet.css.isEmpty()) {
        std::vector<SpriteButton> all;
        for (const RowButton& entry : found.buttons)
            all.push_back(entry.button);
        if (options.shard)
            sheet.css = shardFileName(sheet.css, *options.shard);
        checkSheet(sheet, all, batch.defaults.force || options.update);
    }
    const QString depfileTarget = options.update                 ? options.manifestPath
                                  : !found.firstOutput.isEmpty() ? found.firstOutput
                                                                 : sheet.css;
    QByteArray dependencies;
    if (!options.depfile.isEmpty()) {
        checkWritable(options.depfile, true);
        dependencies = dependencyFile(options.depfile, depfileTarget, found.read);
    }

    if (!counting)
        startCounting(found.toDraw);
    Tally& tally = *counting;
    if (pool) {
        pool->wait();
    } else if (found.toDraw > 0) {
        const int jobs = int(std::min<qint64>(batch.jobs.value_or(defaultJobs(found.toDraw)), found.toDraw));
        const UpdateGate gate(manifest, options.force);
        const Drawing drawing{&options, &manifest, &gate};
        if (jobs <= 1) {
            drawRows(batch.defaults, batch.path, 0, 1, drawing, [&](const RowResult& result) { tally.count(result); });
        } else {
            tally.share(jobs, rows + 1);
            tally.wasWritten = [&](qint64 row) { return writtenSince(batch, row, started); };
            runWorkers(batch.arguments, jobs, tally);
        }
    }
    tally.finish();
    for (std::size_t i = 0; i < found.refreshed.size(); ++i)
        manifest.put(found.refreshedKeys[i], found.refreshed[i]);

    qint64 removed = 0;
    if (options.prune) {
        if (found.unreadable > 0)
            tally.fault(QStringLiteral("--prune"),
                        QCoreApplication::translate("cli",
                                                    "nothing removed: %n row(s) could not be read, and their "
                                                    "files are not known",
                                                    nullptr, int(found.unreadable)));
        else
            removed = pruneFiles(manifest, found.named, options.force,
                                 [&](const QString& file, const QString& why) { tally.fault(file, why); });
    }
    try {
        if (!sheet.css.isEmpty()) {
            std::vector<RowButton> ours;
            std::vector<SpriteButton> all;
            for (const RowButton& entry : found.buttons) {
                all.push_back(entry.button);
                if (entry.row > 0)
                    ours.push_back(entry);
            }
            if (options.shard)
                writeChanged(sheet.css, partStyleSheet(ours).toUtf8());
            else if (!options.update)
                writeSheet(sheet, {{QString(), all}});
            else
                writeSheetChanged(sheet, all);
        }
        // A plain batch that drew nothing leaves no manifest behind.
        if (!notManifest.isEmpty() && recorded)
            tally.fault(options.manifestPath, notManifest);
        else if (notManifest.isEmpty() && (options.update || recorded))
            writeWhole(options.manifestPath, manifest.text(QFileInfo(options.manifestPath).absolutePath()));
        if (!options.depfile.isEmpty())
            writeWhole(options.depfile, dependencies);
    } catch (const WorkError& error) {
        tally.fault(error.what, error.why);
    }
    // What this process wrote (the rows of a single job, the sheet, the
    // manifest) is on the disk before the closing line says so; workers saw
    // to theirs before they ended.
    if (const WriteResult synced = syncWrittenFiles(); !synced)
        tally.fault(synced.folder, writeFaultText(synced));
    if (read)
        *read = found.read.files();
    const QString seconds = QString::number(double(clock.elapsed()) / 1000.0, 'f', 1);
    if (!options.update) {
        printLine(QCoreApplication::translate("cli", "%1 buttons, %2 files in %3 s")
                      .arg(tally.buttons)
                      .arg(tally.files)
                      .arg(seconds));
    } else {
        QString line = QCoreApplication::translate("cli", "%1 buttons, %2 files, %3 up to date")
                           .arg(tally.buttons)
                           .arg(tally.files)
                           .arg(found.upToDate);
        if (found.changedByHand > 0)
            line += QCoreApplication::translate("cli", ", %1 changed by hand and kept (--force draws them again)")
                        .arg(found.changedByHand);
        if (options.prune)
            line += QCoreApplication::translate("cli", ", %1 removed").arg(removed);
        printLine(line + QCoreApplication::translate("cli", " in %1 s").arg(seconds));
    }
    return tally.bad == 0 ? kExitSuccess : kExitFaults;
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
                      QCoreApplication::translate(
                          "cli", "rows drawn at once (default: the number of cores, no more than the rows call for)"),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("allow-outside"),
                      QCoreApplication::translate("cli", "let the table's outputs (and --css, --html) lie outside the "
                                                         "output folder, that of -o (else the current folder)")});
    addUpdateOptions(parser);
    addDepfileOption(parser);
    QCommandLineOption worker(QStringLiteral("worker"), QString(), QStringLiteral("I/N"));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(worker);
    QCommandLineOption watchPass(QStringLiteral("watch-pass"), QString(), QStringLiteral("FILE"));
    watchPass.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(watchPass);
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw UsageError{
            QStringLiteral("batch"),
            positional.isEmpty()
                ? QCoreApplication::translate("cli", "no CSV file given; see 'tavrinel batch --help'")
                : QCoreApplication::translate("cli", "one CSV file at a time; see 'tavrinel batch --help'")};
    Batch batch;
    batch.arguments = arguments;
    batch.path = positional.constFirst();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        const int jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || jobs < 1 || jobs > kMaxJobs)
            throw UsageError{QStringLiteral("--jobs"),
                             QCoreApplication::translate("cli", "'%1' is not a number from 1 to %2")
                                 .arg(parser.value(QStringLiteral("jobs")))
                                 .arg(kMaxJobs)};
        batch.jobs = jobs;
    }
    batch.defaults = readButtonOptions(parser);
    batch.defaults.tableFolder = QFileInfo(batch.path).path();
    batch.sheet = readSheetOptions(parser, batch.defaults);
    if (!batch.defaults.qss.isEmpty() || !batch.defaults.godotTheme.isEmpty())
        throw UsageError{batch.defaults.qss.isEmpty() ? QStringLiteral("--godot-theme") : QStringLiteral("--qss"),
                         QCoreApplication::translate("cli", "dresses one button; use it with 'tavrinel render'")};
    batch.options = readUpdateOptions(parser, batch.defaults, batch.path);
    batch.bounds = outputBounds(batch.defaults, parser.isSet(QStringLiteral("allow-outside")));
    if (batch.options.shard && !batch.sheet.html.isEmpty())
        throw UsageError{QStringLiteral("--html"),
                         QCoreApplication::translate("cli", "does not go with --shard: each part writes its own "
                                                            "style sheet, and merge-css joins them")};

    if (parser.isSet(worker)) {
        // A worker ends with the batch that started it, rather than drawing on
        // alone; asked to stop, it ends after the row it is drawing.
        catchStop();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1)
            return kExitFaults;
        Manifest manifest;
        if (QString why; batch.options.update && !manifest.read(batch.options.manifestPath, &why))
            return kExitFaults;
        const UpdateGate gate(manifest, batch.options.force);
        const WorkerShare share = readWorkerShare(parser.value(worker));
        drawRows(batch.defaults, batch.path, share.index, share.shares, Drawing{&batch.options, &manifest, &gate},
                 [](const RowResult& result) {
                     const QByteArray line = workerLine(result);
                     std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
                     std::fflush(stdout);
                 });
        // The share's files reach the disk before the batch's closing line; a failure is named here.
        if (const WriteResult synced = syncWrittenFiles(); !synced) {
            printProblem(synced.folder, writeFaultText(synced));
            return kWorkerNotSynced;
        }
        return kExitSuccess;
    }
    if (batch.options.watch)
        return watchBatch(arguments, batch.path);
    if (parser.isSet(watchPass)) {
        // A pass of a watch stops with it, after the rows being drawn.
        catchStop();
        QStringList read;
        const int status = runPass(batch, &read);
        writeWhole(parser.value(watchPass), readListText(read));
        return stopAsked() ? kExitSuccess : status;
    }
    return runPass(batch);
}
