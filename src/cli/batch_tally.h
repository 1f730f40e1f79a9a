#pragma once
// The count of a batch's buttons, files and faults, each fault told on its
// own line between redraws of the progress bar, in the order of the rows.

#include "cli/progress_bar.h"
#include "cli/worker_protocol.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class Tally {
public:
    Tally(const QString& path, qint64 rows) : path_(path), progress_(rows) {}
    // The rows are shared among `workers` (row r to worker (r - 2) mod workers),
    // each reporting its own in order: a row's problem waits until every
    // earlier row is reported, so that problems come in the order of the rows.
    void share(int workers, qint64 lastRow);
    void count(const RowResult& result, int worker = 0);
    // A worker ended before its share was done: the rows it did not report are
    // named (the one it was drawing is counted when its files are all on the
    // disk, as wasWritten tells).
    void workerEnded(int worker, const QString& why);
    // A worker ended with its share done.
    void workerDone(int worker);
    // A fault of the batch itself rather than of a row.
    void fault(const QString& what, const QString& why);
    // Takes the progress bar away for the lines that end the batch.
    void finish();

    // Told every row's result after it is counted.
    std::function<void(const RowResult&)> onRow;
    // The number of files of a row that are all on the disk, written by this
    // batch; nothing when they are not.
    std::function<std::optional<int>(qint64 row)> wasWritten;

    qint64 buttons = 0;
    qint64 files = 0;
    qint64 bad = 0;

private:
    void print(const QString& what, const QString& why);
    void release();

    QString path_;
    Progress progress_;
    int workers_ = 1;
    qint64 lastRow_ = 0;
    std::vector<qint64> next_;                                // by worker, the first row it has not reported
    std::multimap<qint64, std::pair<QString, QString>> held_; // problems by row, until the rows before are in
};
