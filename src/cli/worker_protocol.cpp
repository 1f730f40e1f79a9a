#include "cli/worker_protocol.h"

#include "cli/problems.h"

QByteArray workerLine(const RowResult& result)
{
    if (result.skipped)
        return QByteArray::number(result.row) + " -\n";
    QByteArray line = QByteArray::number(result.row) + ' ' + QByteArray::number(result.files);
    if (!result.problem.isEmpty())
        return line + ' ' + oneLine(result.problem).toUtf8() + '\n';
    for (const FileRecord& file : result.records)
        line += '\t' + QByteArray::number(file.size) + ' ' + QByteArray::number(file.modified) + ' ' + file.hash;
    return line + '\n';
}

RowResult parseWorkerLine(const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    RowResult result;
    result.row = line.section(QLatin1Char(' '), 0, 0).toLongLong();
    // The count ends with a space before a problem, with a tab before the records.
    const QString rest = line.section(QLatin1Char(' '), 1);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char(' ') && rest[end] != QLatin1Char('\t'))
        ++end;
    const QString count = rest.left(end);
    result.skipped = count == QLatin1String("-");
    result.files = count.toInt();
    if (end < rest.size() && rest[end] == QLatin1Char('\t')) {
        for (const QString& told : rest.mid(end + 1).split(QLatin1Char('\t'))) {
            const QStringList fields = told.split(QLatin1Char(' '));
            result.records.push_back(
                fields.size() == 3
                    ? FileRecord{{}, fields[0].toLongLong(), fields[1].toLongLong(), fields[2].toLatin1()}
                    : FileRecord{});
        }
    } else if (end < rest.size()) {
        result.problem = rest.mid(end + 1);
    }
    return result;
}
