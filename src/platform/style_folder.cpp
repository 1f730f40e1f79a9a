#include "platform/style_folder.h"

#include "platform/limits.h"
#include "platform/process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace {
const QString builtinName = QString::fromLatin1(kBuiltinStyleName);

bool writableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// One line per copied style: its digest, a space, its name.
QMap<QString, QByteArray> readRecord(const QString& path)
{
    QMap<QString, QByteArray> record;
    for (const QByteArray& line : readAll(path).split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            record.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return record;
}
} // namespace

StyleFolders locateStyleFolders()
{
    const QString beside = programDirectory() + QStringLiteral("/yangshi");
    const QString user = userDataDirectory() + QStringLiteral("/tavrinel");
    const QString installed = installedDataDirectory();
    if (QFileInfo(beside).isDir()) {
        if (writableFolder(beside))
            return {beside, QString(), QString()};
        return {user + QStringLiteral("/yangshi"), beside, user + QStringLiteral("/shipped-styles")};
    }
    if (!installed.isEmpty() && QFileInfo(installed + QStringLiteral("/yangshi")).isDir())
        return {user + QStringLiteral("/yangshi"), installed + QStringLiteral("/yangshi"),
                user + QStringLiteral("/shipped-styles")};
    // A program folder whose style folder was removed makes it again where it can.
    if (writableFolder(programDirectory()))
        return {beside, QString(), QString()};
    return {user + QStringLiteral("/yangshi"), QString(), QString()};
}

bool programFolderIsTheUsers()
{
    return locateStyleFolders().folder == programDirectory() + QStringLiteral("/yangshi");
}

void refreshUserStyles(const StyleFolders& folders)
{
    if (folders.shipped.isEmpty() || !QDir().mkpath(folders.folder))
        return;
    const QMap<QString, QByteArray> before = readRecord(folders.record);
    QMap<QString, QByteArray> after;
    const QStringList names = QDir(folders.shipped).entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        if (name == builtinName || name.contains(QLatin1Char('\n')))
            continue;
        QFile source(folders.shipped + QLatin1Char('/') + name);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray shipped = source.readAll();
        const QByteArray shippedDigest = digest(shipped);
        const QString target = folders.folder + QLatin1Char('/') + name;
        const QFileInfo present(target);
        if (!present.exists()) {
            if (writeWhole(target, shipped))
                after.insert(name, shippedDigest);
            continue;
        }
        if (!present.isFile())
            continue;
        const QByteArray current = digest(readAll(target));
        // A copy that still holds what an earlier version shipped was never touched:
        // the new one replaces it. Anything else is the user's and stays as it is.
        if (current == shippedDigest || (current == before.value(name) && writeWhole(target, shipped)))
            after.insert(name, shippedDigest);
    }
    QByteArray lines;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        lines += it.value() + ' ' + it.key().toUtf8() + '\n';
    if (lines != readAll(folders.record))
        writeWhole(folders.record, lines);
}

QString preparedStyleFolder()
{
    static QString filled;
    const StyleFolders folders = locateStyleFolders();
    if (filled != folders.folder) {
        refreshUserStyles(folders);
        filled = folders.folder;
    }
    if (!QFileInfo(folders.folder).isDir() && !folders.shipped.isEmpty())
        return folders.shipped;
    return folders.folder;
}
