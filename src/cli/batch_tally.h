#pragma once
// The count of a batch's buttons, files and faults, each fault told on its
// own line between redraws of the progress bar.

#include "cli/progress_bar.h"
#include "cli/worker_protocol.h"

#include <QString>
#include <functional>

class Tally {
public:
    Tally(const QString& path, qint64 rows) : path_(path), progress_(rows) {}
    void count(const RowResult& result);
    // A fault of the batch itself rather than of a row.
    void fault(const QString& what, const QString& why);
    // Takes the progress bar away for the lines that end the batch.
    void finish() { progress_.close(); }

    // Told every row's result after it is counted.
    std::function<void(const RowResult&)> onRow;

    qint64 buttons = 0;
    qint64 files = 0;
    qint64 bad = 0;

private:
    QString path_;
    Progress progress_;
};
