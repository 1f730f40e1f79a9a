#pragma once
// What a batch worker tells the batch that started it: one line on its
// standard output per row it drew, "ROW FILES" for a drawn row and
// "ROW FILES PROBLEM" for a bad one, "ROW -" for one of its share it had no
// need to draw; row 0 is a problem of the worker's share as a whole, "WHAT: WHY".
// A drawn row's line goes on with the record of each of its outputs, in the
// order the row names them, each after a tab: "SIZE TIME HASH" (the time in
// nanoseconds, the hash as the manifest keeps it), so that the batch keeps
// its manifest without reading the files back.

#include "cli/manifest.h"

#include <QByteArray>
#include <QString>
#include <vector>

// What became of one row.
struct RowResult {
    qint64 row = 0;
    int files = 0;
    QString problem;                      // empty when it was drawn
    bool skipped = false;                 // not drawn, as it needed no drawing (up to date, in another part)
    std::vector<FileRecord> records = {}; // of a drawn row's outputs; their paths are left empty on the way
};

QByteArray workerLine(const RowResult& result);
RowResult parseWorkerLine(const QByteArray& bytes);

// A worker's status when it drew its share but could not bring the files to the disk; it named the reason.
inline constexpr int kWorkerNotSynced = 3;
