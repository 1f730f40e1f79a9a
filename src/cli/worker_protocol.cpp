#include "cli/worker_protocol.h"

QByteArray workerLine(const RowResult& result)
{
    QString line = QStringLiteral("%1 %2").arg(result.row).arg(result.files);
    if (!result.problem.isEmpty())
        line += QLatin1Char(' ') + QString(result.problem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.toUtf8() + '\n';
}

RowResult parseWorkerLine(const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    RowResult result;
    result.row = line.section(QLatin1Char(' '), 0, 0).toLongLong();
    result.files = line.section(QLatin1Char(' '), 1, 1).toInt();
    result.problem = line.section(QLatin1Char(' '), 2);
    return result;
}
