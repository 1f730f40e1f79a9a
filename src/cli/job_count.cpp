#include "cli/job_count.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cmath>

int defaultJobCount(qint64 rows, int cores, int busy)
{
    constexpr qint64 kRowsPerWorker = 48;
    constexpr int kFewest = 4; // on a busy machine: fewer were slower into one folder, more no faster
    cores = std::max(cores, 1);
    const int free = std::clamp(cores - busy, std::min(kFewest, cores), cores);
    return int(std::clamp<qint64>((rows + kRowsPerWorker - 1) / kRowsPerWorker, 1, free));
}

int busyCores()
{
    // "0.52 0.58 0.59 3/1234 5678": the averages, then the tasks ready to run now.
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 4)
        return 0;
    const int ready = fields[3].split('/').constFirst().toInt() - 1; // this process is one of them
    const int average = int(std::lround(fields[0].toDouble()));
    return std::max(0, std::min(ready, average));
}
