#include "platform/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

WriteResult writeWholeFile(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(name);
    // Unbuffered, so that a write the disk refuses fails here: a buffered one
    // is refused only when commit() flushes it, and Qt then still gives the
    // empty file its name.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    const QFileInfo target(name);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return {WriteFault::NoFolder, {}};
    if (target.isDir())
        return {WriteFault::FolderInTheWay, {}};
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return {WriteFault::NoPermission, {}};
    // The write itself seldom says why; a full disk is the common case.
    if (const QStorageInfo disk(folder.absoluteFilePath()); disk.isValid() && disk.bytesAvailable() < bytes.size())
        return {WriteFault::DiskFull, {}};
    return {WriteFault::Other, file.errorString()};
}
