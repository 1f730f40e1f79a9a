#pragma once
// A CSV reader after RFC 4180 (fields in double quotes may hold commas, line
// breaks and doubled quotes; records end at CRLF or LF), over UTF-8 text, one
// record at a time so that a file of any length is read in little memory. A NUL
// byte anywhere is a fault of the file: no name or caption holds one.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

class CsvReader {
public:
    explicit CsvReader(QIODevice* device) : device_(device) {}
    // The next record; nothing at the end of the text or at a fault, which
    // error() then describes. Blank lines are skipped.
    std::optional<QStringList> next();
    QString error() const { return error_; }
    // The line on which the last record returned began, from 1.
    qint64 line() const { return recordLine_; }
    // The record being read, counted from 1 (the header, where there is one).
    qint64 record() const { return records_; }

private:
    bool fill();
    int peek();
    int take();

    QIODevice* device_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool started_ = false;
    qint64 currentLine_ = 1;
    qint64 recordLine_ = 0;
    qint64 records_ = 0;
    QStringList header_; // the first record, to name columns by
    QString error_;
};
