#include "app/lifecycle.h"

#include "capture/geometry.h"
#include "platform/program.h"
#include "style/engine_binding.h"
#include "ui/units.h"

#include <QFile>
#include <QSaveFile>

QString styleFolder() { return programDirectory() + QStringLiteral("/yangshi"); }

QString builtinStylePath() { return programDirectory() + QStringLiteral("/yangshi/052.jpg"); }

QByteArray builtinStyle()
{
    QFile resource(QStringLiteral(":/builtin/052.jpg"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

void OnWindowCreated(Units& units)
{
    DeployDefaultStyle(units);
    InitPreviewGeometry(units);
}

void DeployDefaultStyle(Units& units)
{
    // Written anew at every start, whatever the file held; a failure is not reported.
    QSaveFile file(builtinStylePath());
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(builtinStyle());
        file.commit();
    }
    StyleAttachEx(builtinStylePath(), QString());
    units.文件框1->setFolder(styleFolder());
}

void DeleteOldSkinFiles(Units&)
{
    for (const char* name : {"/默认皮肤.skn", "/皮肤1.skn", "/皮肤2.skn"})
        QFile::remove(programDirectory() + QString::fromUtf8(name));
}
