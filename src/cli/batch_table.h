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

// Reads the whole file once so that a table with a fault is refused before
// anything is written; gives the number of rows.
qint64 checkTable(const QString& path);

// The button of a row: the defaults with the row's cells; throws UsageError.
ButtonJob rowJob(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row);
