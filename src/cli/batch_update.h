#pragma once
// A batch that draws only what is out of date (--update), removes what it drew
// for rows that are gone (--prune), and does either for one part of its rows
// (--shard). Each row is judged against the manifest beside its outputs.

#include "cli/button_job.h"
#include "cli/manifest.h"
#include "cli/shard.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QCommandLineParser;

struct UpdateOptions {
    bool update = false; // --update, or --prune
    bool prune = false;
    bool force = false; // as given: --update itself replaces the files it drew
    std::optional<Shard> shard;
    QString depfile;
    bool watch = false;

    QString manifestPath; // beside the default output, named after the table
};

// --update, --prune, --shard K/N, --watch; --depfile comes from depfile.h.
void addUpdateOptions(QCommandLineParser& parser);
// Throws UsageError.
UpdateOptions readUpdateOptions(const QCommandLineParser& parser, const ButtonJob& defaults, const QString& table);

// What a row asks to have drawn, as the judge of its state sees it.
struct PlannedRow {
    QString key;          // the first output, absolute
    QStringList outputs;  // every file, as the row names them
    QStringList absolute; // the same, absolute and clean
    QByteArray digest;
};
PlannedRow plannedRow(const ButtonJob& job);

enum class RowState {
    Draw,          // missing, out of date, or never drawn by this table
    UpToDate,      // drawn from what it asks for, and its files are as they were left
    ChangedByHand, // up to date, but a file was changed since; only --force draws it again
};
RowState rowState(const Manifest& manifest, const PlannedRow& row, bool force);

// The judge of each file a drawn row writes: a file that already holds the
// bytes is kept as it is (with its time), one this table drew and nobody
// changed since is replaced, any other existing file only with --force.
class UpdateGate : public FileGate {
public:
    UpdateGate(const Manifest& manifest, bool force);
    Verdict judge(const QString& path, const QByteArray& bytes) const override;

private:
    QHash<QString, FileRecord> drawn_; // by absolute path
    bool force_;
};

// The files of a manifest's rows that none of `named` (absolute paths) names
// any more, each removed when it is as the batch left it (or with force);
// the manifest forgets what it removed. Gives the number removed and reports
// each one kept through `kept(path, why)`.
qint64 pruneFiles(Manifest& manifest, const QSet<QString>& named, bool force,
                  const std::function<void(const QString&, const QString&)>& kept);

// The absolute, clean form of a path, as the manifest keys it.
QString absolutePath(const QString& path);
