#include "cli/batch_update.h"

#include "cli/depfile.h"
#include "cli/problems.h"
#include "cli/toolchain_outputs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void addUpdateOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {QStringLiteral("update"),
         QCoreApplication::translate("cli", "draw only the rows whose files are missing or out of date, as the "
                                            "manifest beside the outputs tells; the others keep their files")},
        {QStringLiteral("prune"),
         QCoreApplication::translate("cli", "with --update: remove the files an earlier run of this table drew "
                                            "for rows it no longer has")},
        {QStringLiteral("shard"),
         QCoreApplication::translate("cli", "draw only part K of N of the rows (K from 1; N alone takes K from "
                                            "JOB_COMPLETION_INDEX, counted from 0)"),
         QStringLiteral("K/N")},
        {QStringLiteral("watch"),
         QCoreApplication::translate("cli", "with --update: stay, and draw again what a change of the table, a "
                                            "style or another file read makes out of date, until Ctrl+C")},
    });
}

UpdateOptions readUpdateOptions(const QCommandLineParser& parser, const ButtonJob& defaults, const QString& table)
{
    UpdateOptions options;
    options.prune = parser.isSet(QStringLiteral("prune"));
    // A pass of a watch is one run of the batch.
    options.watch = parser.isSet(QStringLiteral("watch")) && !parser.isSet(QStringLiteral("watch-pass"));
    options.update = parser.isSet(QStringLiteral("update")) || options.prune || parser.isSet(QStringLiteral("watch"));
    options.force = defaults.force;
    options.depfile = parser.value(QStringLiteral("depfile"));
    if (parser.isSet(QStringLiteral("depfile")) && options.depfile.isEmpty())
        throw UsageError{QStringLiteral("--depfile"), QCoreApplication::translate("cli", "needs a file name")};
    if (parser.isSet(QStringLiteral("shard"))) {
        const QByteArray index = qgetenv("JOB_COMPLETION_INDEX");
        options.shard =
            readShard(parser.value(QStringLiteral("shard")), qEnvironmentVariableIsSet("JOB_COMPLETION_INDEX")
                                                                 ? std::optional<QString>(QString::fromUtf8(index))
                                                                 : std::nullopt);
    }
    // Beside the default output: the folder of -o, or the current one.
    ButtonJob probe = defaults;
    // As the user named it, so that a Makefile's target matches the dependency file's.
    const QString folder = QFileInfo(numberedOutput(probe, 2)).path();
    options.manifestPath =
        Manifest::pathFor(folder, table,
                          options.shard && options.shard->count > 1
                              ? QStringLiteral("%1-of-%2").arg(options.shard->number).arg(options.shard->count)
                              : QString());
    return options;
}

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

PlannedRow plannedRow(const ButtonJob& job)
{
    PlannedRow row;
    row.outputs = outputsOf(planButton(job));
    // The current folder once a row, not once a file: a large table is judged by the thousand.
    const QString here = QDir::currentPath();
    for (const QString& output : row.outputs)
        row.absolute << QDir::cleanPath(QDir::isAbsolutePath(output) ? output : here + QLatin1Char('/') + output);
    row.key = row.absolute.constFirst();
    std::vector<QString> outputs(row.outputs.begin(), row.outputs.end());
    row.digest = rowDigest(job, outputs);
    return row;
}

RowState rowState(const Manifest& manifest, const PlannedRow& row, bool force)
{
    const RowRecord* record = manifest.find(row.key);
    if (!record || record->digest != row.digest || record->files.size() != std::size_t(row.outputs.size()))
        return RowState::Draw;
    bool changed = false;
    for (std::size_t i = 0; i < record->files.size(); ++i) {
        const FileRecord& file = record->files[i];
        if (file.path != row.absolute[qsizetype(i)])
            return RowState::Draw;
        const std::optional<FileRecord> now = statFile(file.path);
        if (!now)
            return RowState::Draw;
        if (now->size != file.size || now->modified != file.modified)
            changed = changed || !unchangedSince(file);
    }
    if (!changed)
        return RowState::UpToDate;
    return force ? RowState::Draw : RowState::ChangedByHand;
}

UpdateGate::UpdateGate(const Manifest& manifest, bool force) : force_(force)
{
    for (const RowRecord& row : manifest.rows()) {
        for (const FileRecord& file : row.files)
            drawn_.insert(file.path, file);
    }
}

FileGate::Verdict UpdateGate::judge(const QString& path, const QByteArray& bytes) const
{
    const QString absolute = absolutePath(path);
    const QFileInfo info(absolute);
    if (!info.exists() && !info.isSymLink())
        return Verdict::Write;
    // Only a plain file is read to compare: a FIFO would never end.
    if (info.isFile() && !info.isSymLink() && info.size() == bytes.size()) {
        QFile file(absolute);
        if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
            return Verdict::Keep;
    }
    if (force_)
        return Verdict::Write;
    const auto recorded = drawn_.constFind(absolute);
    if (recorded == drawn_.constEnd())
        throw WorkError{path, QCoreApplication::translate("cli", "the file exists; --force replaces it")};
    if (!unchangedSince(*recorded))
        throw WorkError{path,
                        QCoreApplication::translate("cli", "was changed since it was drawn; --force draws it again")};
    return Verdict::Write;
}

qint64 pruneFiles(Manifest& manifest, const QSet<QString>& named, bool force,
                  const std::function<void(const QString&, const QString&)>& kept)
{
    qint64 removed = 0;
    const QList<QString> keys = manifest.rows().keys();
    for (const QString& key : keys) {
        RowRecord record = *manifest.find(key);
        std::vector<FileRecord> left;
        for (const FileRecord& file : record.files) {
            if (named.contains(file.path)) {
                left.push_back(file);
                continue;
            }
            const QFileInfo info(file.path);
            if (!info.exists() && !info.isSymLink())
                continue;
            if (!info.isFile() || info.isSymLink()) {
                kept(file.path, QCoreApplication::translate("cli", "is no longer the file this table drew; kept"));
                continue;
            }
            if (!force && !unchangedSince(file)) {
                kept(file.path,
                     QCoreApplication::translate("cli", "was changed since it was drawn; kept (--force removes it)"));
                left.push_back(file);
                continue;
            }
            if (!QFile::remove(file.path)) {
                kept(file.path, QCoreApplication::translate("cli", "cannot be removed"));
                left.push_back(file);
                continue;
            }
            ++removed;
        }
        if (left.empty()) {
            manifest.remove(key);
        } else if (left.size() != record.files.size()) {
            record.files = std::move(left);
            manifest.put(key, record);
        }
    }
    return removed;
}
