#pragma once
// The CSV table of a batch: its header, the check of the whole file before
// anything is drawn, and the button each row asks for.

#include "cli/button_job.h"
#include "cli/csv_reader.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <memory>

enum Column { Text, Width, Height, Style, Font, Output, Icon, kColumnCount };

// Where each known column is in the file's records; -1 for a missing one.
using ColumnMap = std::array<int, kColumnCount>;

struct Table {
    QFile file;
    std::unique_ptr<CsvReader> reader;
    ColumnMap columns{};
    qsizetype width = 0;
};

// Opens the file and reads its header; throws UsageError for a file that cannot be a table.
void openTable(Table& table, const QString& path);

// Where a batch may write: inside its output folder (that of -o, else the
// current one), unless the user lifts the rule. A table is outside input, and
// its cells must not choose files elsewhere.
struct OutputBounds {
    QString folder; // the folder itself, with its links resolved
    bool anywhere = false;
};
OutputBounds outputBounds(const ButtonJob& defaults, bool anywhere);
// The file's place on the disk: its folder with every link resolved (as far as
// it exists), and its own name, which is never followed.
QString resolvedPlace(const QString& path);
// Throws UsageError naming `what` when the file lies outside the bounds.
void checkInside(const OutputBounds& bounds, const QString& path, const QString& what);

// Reads the whole file once so that a table with a fault is refused before
// anything is written: a malformed record, an output outside the bounds, two
// rows writing one file. Gives the number of rows.
qint64 checkTable(const QString& path, const ButtonJob& defaults, const OutputBounds& bounds);

// Every file a row writes, by the names its output expands to.
QStringList rowFiles(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row);

// The button of a row: the defaults with the row's cells; throws UsageError.
ButtonJob rowJob(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row);
