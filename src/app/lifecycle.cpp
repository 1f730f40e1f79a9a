#include "app/lifecycle.h"

#include "platform/limits.h"
#include "platform/process.h"
#include "platform/style_folder.h"
#include "preview/geometry.h"
#include "style/engine_binding.h"
#include "ui/units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

QByteArray builtinStyle()
{
    QFile resource(QString::fromLatin1(kBuiltinStyleResource));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

void OnWindowCreated(Units& units)
{
    DeployDefaultStyle(units);
    InitPreviewGeometry(units);
}

namespace {
bool holdsExactly(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}
} // namespace

void DeployDefaultStyle(Units& units)
{
    const QByteArray builtin = builtinStyle();
    StyleFolders folders = locateStyleFolders();
    refreshUserStyles(folders);
    // A style folder removed by hand is made again, so the list always offers the built-in style.
    bool haveFolder = QDir().mkpath(folders.folder);
    // Without a folder of the user's own, the shipped styles are listed where they lie.
    if (!haveFolder && !folders.shipped.isEmpty()) {
        folders.folder = folders.shipped;
        haveFolder = true;
    }
    const QString builtinPath = folders.folder + QLatin1Char('/') + QString::fromLatin1(kBuiltinStyleName);
    // Written anew at every start, whatever the file held.
    QSaveFile file(builtinPath);
    file.setDirectWriteFallback(true);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(builtin) == builtin.size() && file.commit();
    // A folder that takes no writes may still hold the packaged copy.
    if (written || holdsExactly(builtinPath, builtin)) {
        StyleAttachEx(builtinPath, QString());
    } else {
        // The folder cannot take the file (read-only, full, or not there): the built-in look
        // still comes from a private copy.
        QTemporaryFile copy;
        if (copy.open() && copy.write(builtin) == builtin.size() && copy.flush())
            StyleAttachEx(copy.fileName(), QString());
        else
            StyleAttachEx(builtinPath, QString());
    }
    units.文件框1->setFolder(folders.folder);
    if (!haveFolder) {
        std::fprintf(stderr, "tavrinel: the style folder %s is missing and cannot be made\n",
                     qUtf8Printable(folders.folder));
        units.标签_当前皮肤->setCaption(
            QCoreApplication::translate("window", "样式文件夹不存在且无法创建：%1").arg(folders.folder));
    }
}

void DeleteOldStyleFiles(Units&)
{
    for (const char* name : {"/默认皮肤.skn", "/皮肤1.skn", "/皮肤2.skn"})
        QFile::remove(programDirectory() + QString::fromUtf8(name));
}
