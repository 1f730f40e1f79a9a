#pragma once
// What a batch run with --update or --prune knows of its earlier runs: for each
// row, a digest of everything its pictures are drawn from, and each file it
// wrote with its size, time and content hash. The file lies beside the outputs,
// one per table (and per part of a sharded batch); docs/command-line.md gives
// its name and form.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct ButtonJob;
class QFont;

// A file as a batch left it.
struct FileRecord {
    QString path; // as the row names it
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch
    QByteArray hash;     // of the content, hex

    bool operator==(const FileRecord&) const = default;
};

struct RowRecord {
    QByteArray digest; // of what the row is drawn from, hex
    std::vector<FileRecord> files;
};

// The record of a file on disk as it is now; nothing when it is no plain file.
std::optional<FileRecord> recordFile(const QString& path, const QByteArray& bytes);
// Size and time only: the hash is taken when they differ from a record.
std::optional<FileRecord> statFile(const QString& path);
QByteArray contentHash(const QByteArray& bytes);

// Whether the file on disk is still the one recorded (its content unchanged,
// whatever its time).
bool unchangedSince(const FileRecord& recorded);

class Manifest {
public:
    // The manifest of the table `csv` in `folder`, for a part of a sharded batch
    // when `part` is "2-of-3".
    static QString pathFor(const QString& folder, const QString& csv, const QString& part);

    // Reads the file; an absent one is an empty manifest. Gives false, with the
    // reason, for a file that is no manifest of this program.
    bool read(const QString& path, QString* why);
    // The text of the manifest (its folder is where relative paths start).
    QByteArray text(const QString& folder) const;

    const RowRecord* find(const QString& firstOutput) const;
    void put(const QString& firstOutput, const RowRecord& record);
    void remove(const QString& firstOutput) { rows_.remove(firstOutput); }
    const QHash<QString, RowRecord>& rows() const { return rows_; }

private:
    QHash<QString, RowRecord> rows_; // by the row's first output, absolute
};

// The digest of a row: the program's version, the job's every value, and the
// content of the files it is drawn from (the style's bytes; the font files'
// size and time). Files are read once per run.
QByteArray rowDigest(const ButtonJob& job, const std::vector<QString>& outputs);
