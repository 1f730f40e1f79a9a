#include "cli/worker_protocol.h"

#include "cli/problems.h"

QByteArray workerLine(const RowResult& result)
{
    if (result.skipped)
        return QByteArray::number(result.row) + " -\n";
    QString line = QStringLiteral("%1 %2").arg(result.row).arg(result.files);
    if (!result.problem.isEmpty())
        line += QLatin1Char(' ') + oneLine(result.problem);
    return line.toUtf8() + '\n';
}

RowResult parseWorkerLine(const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    RowResult result;
    result.row = line.section(QLatin1Char(' '), 0, 0).toLongLong();
    result.skipped = line.section(QLatin1Char(' '), 1, 1) == QLatin1String("-");
    result.files = line.section(QLatin1Char(' '), 1, 1).toInt();
    result.problem = line.section(QLatin1Char(' '), 2);
    return result;
}
