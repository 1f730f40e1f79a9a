#pragma once
// Files written whole or not at all: a failure leaves any old file as it was.

#include <QByteArray>
#include <QString>

// Why a write failed, for the caller to say in its own words.
enum class WriteFault { None, NoFolder, FolderInTheWay, NoPermission, DiskFull, Other };

struct WriteResult {
    WriteFault fault = WriteFault::None;
    QString detail; // the system's own words, for WriteFault::Other
    explicit operator bool() const { return fault == WriteFault::None; }
};

WriteResult writeWholeFile(const QString& name, const QByteArray& bytes);
