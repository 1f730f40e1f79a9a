#include "cli/shard.h"

#include "cli/problems.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
int readCount(const QString& text, int lowest, int highest, bool* ok)
{
    const int value = text.trimmed().toInt(ok);
    *ok = *ok && value >= lowest && value <= highest;
    return value;
}

// FNV-1a: the same number on every machine and in every version.
quint64 fingerprint(const QByteArray& bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint64(static_cast<unsigned char>(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}
} // namespace

Shard readShard(const QString& value, const std::optional<QString>& index)
{
    const auto refuse = [&](const QString& why) { throw UsageError{QStringLiteral("--shard"), why}; };
    const qsizetype slash = value.indexOf(QLatin1Char('/'));
    bool ok = false;
    Shard shard;
    shard.count = readCount(slash < 0 ? value : value.mid(slash + 1), 1, kMaxShards, &ok);
    if (!ok)
        refuse(QCoreApplication::translate("cli", "'%1' is not K/N with N from 1 to %2").arg(value).arg(kMaxShards));
    if (slash >= 0) {
        shard.number = readCount(value.left(slash), 1, shard.count, &ok);
        if (!ok)
            refuse(
                QCoreApplication::translate("cli", "'%1' is not K/N with K from 1 to %2").arg(value).arg(shard.count));
        return shard;
    }
    if (!index)
        refuse(QCoreApplication::translate("cli", "'%1' gives no K; give K/N, or set JOB_COMPLETION_INDEX").arg(value));
    shard.number = readCount(*index, 0, shard.count - 1, &ok) + 1;
    if (!ok)
        refuse(QCoreApplication::translate("cli", "JOB_COMPLETION_INDEX '%1' is not from 0 to %2")
                   .arg(*index)
                   .arg(shard.count - 1));
    return shard;
}

QString shardKey(const QString& outputCell, qint64 row)
{
    const QString output = outputCell.trimmed();
    return output.isEmpty() ? QString::number(row) : output;
}

bool inShard(const Shard& shard, const QString& key)
{
    return shard.count <= 1 || int(fingerprint(key.toUtf8()) % quint64(shard.count)) == shard.number - 1;
}

QString shardFileName(const QString& path, const Shard& shard)
{
    const QString name = QFileInfo(path).fileName();
    const QString folder = path.left(path.size() - name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString part = QStringLiteral(".%1-of-%2").arg(shard.number).arg(shard.count);
    if (dot <= 0)
        return folder + name + part;
    return folder + name.left(dot) + part + name.mid(dot);
}
