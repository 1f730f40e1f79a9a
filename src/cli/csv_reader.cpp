#include "cli/csv_reader.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QStringDecoder>
#include <algorithm>

namespace {
constexpr qint64 kChunk = qint64(64) * 1024;
// A field longer than this is a fault of the file (an unclosed quote, most often).
constexpr qsizetype kMaxField = 1 << 20;

// The first line of a field (lines counted from 0) that is not UTF-8; -1 when
// all of it is. A line break is never part of a longer UTF-8 sequence, so each
// line can be decoded on its own.
qsizetype firstBadLine(const QByteArray& field)
{
    qsizetype line = 0;
    for (qsizetype start = 0; start <= field.size(); ++line) {
        qsizetype end = field.indexOf('\n', start);
        if (end < 0)
            end = field.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(QByteArrayView(field).sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
    }
    return -1;
}
} // namespace

bool CsvReader::fill()
{
    if (at_ < buffer_.size())
        return true;
    buffer_ = device_->read(kChunk);
    at_ = 0;
    if (const auto* file = qobject_cast<QFileDevice*>(device_); file && file->error() != QFileDevice::NoError)
        error_ = file->errorString();
    if (!started_) {
        started_ = true;
        if (buffer_.startsWith("\xEF\xBB\xBF"))
            at_ = 3; // a byte-order mark
    }
    return at_ < buffer_.size();
}

int CsvReader::peek()
{
    return fill() ? static_cast<unsigned char>(buffer_[at_]) : -1;
}

int CsvReader::take()
{
    const int c = peek();
    if (c >= 0)
        ++at_;
    if (c == '\n')
        ++currentLine_;
    return c;
}

std::optional<QStringList> CsvReader::next()
{
    if (!error_.isEmpty())
        return std::nullopt;
    // Blank lines between records carry nothing.
    while (peek() == '\r' || peek() == '\n')
        take();
    if (peek() < 0)
        return std::nullopt;
    recordLine_ = currentLine_;
    ++records_;
    QStringList fields;
    QByteArray field;
    qint64 fieldLine = currentLine_;
    auto finishField = [&]() -> bool {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(field);
        if (decoder.hasError()) {
            error_ = QCoreApplication::translate("cli", "line %1 is not UTF-8 text")
                         .arg(fieldLine + std::max<qsizetype>(0, firstBadLine(field)));
            return false;
        }
        fields << text;
        field.clear();
        return true;
    };
    auto refuseNul = [&] {
        const qsizetype column = fields.size();
        const QString name = records_ > 1 ? header_.value(column).trimmed() : QString();
        const QString where =
            name.isEmpty()
                ? QCoreApplication::translate("cli", "row %1, column %2").arg(records_).arg(column + 1)
                : QCoreApplication::translate("cli", "row %1, column %2 (%3)").arg(records_).arg(column + 1).arg(name);
        error_ = QCoreApplication::translate("cli", "%1 holds a NUL byte (line %2)")
                     .arg(where, QString::number(currentLine_));
    };
    bool quoted = false;
    bool wasQuoted = false;
    for (;;) {
        const int c = take();
        if (field.size() > kMaxField) {
            error_ = QCoreApplication::translate("cli", "the field on line %1 is longer than %2 bytes")
                         .arg(recordLine_)
                         .arg(kMaxField);
            return std::nullopt;
        }
        if (c < 0 && !error_.isEmpty())
            return std::nullopt;
        if (c == 0) {
            refuseNul();
            return std::nullopt;
        }
        if (quoted) {
            if (c < 0) {
                error_ =
                    QCoreApplication::translate("cli", "the quote opened on line %1 is never closed").arg(recordLine_);
                return std::nullopt;
            }
            if (c == '"') {
                if (peek() == '"') {
                    take();
                    field += '"';
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                field += char(c);
            }
            continue;
        }
        if (c == ',' || c == '\n' || c == '\r' || c < 0) {
            if (!finishField())
                return std::nullopt;
            wasQuoted = false;
            fieldLine = currentLine_;
            if (c == ',')
                continue;
            if (c == '\r' && peek() == '\n')
                take();
            if (records_ == 1)
                header_ = fields;
            return fields;
        }
        if (wasQuoted) {
            error_ = QCoreApplication::translate("cli", "line %1 has text after a closing quote").arg(currentLine_);
            return std::nullopt;
        }
        if (c == '"' && field.isEmpty())
            quoted = true;
        else
            field += char(c);
    }
}
