#include "style/live_reload.h"

#include "style/engine/checker.h"
#include "style/engine/style_file.h"
#include "style/engine_binding.h"
#include "ui/units.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// What the label shows while the file cannot be applied: the checker's first
// error in the form an editor jumps to, under the file's own name.
QString whyNotApplied(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists())
        return QStringLiteral("%1: the file is gone").arg(name);
    // Only a regular file is read: a FIFO or a device would never end.
    if (!info.isFile())
        return QStringLiteral("%1: not a style file (%2)")
            .arg(name, info.isDir() ? QStringLiteral("a folder") : QStringLiteral("not a regular file"));
    const she::FileBytes read = she::readStyleFile(path);
    if (!read.error.isEmpty())
        return QStringLiteral("%1: cannot be read (%2)").arg(name, read.error);
    const std::vector<she::Diagnostic> found = she::checkStyle(read.bytes);
    const auto error = std::find_if(found.begin(), found.end(), [](const she::Diagnostic& d) {
        return d.severity == she::Diagnostic::Severity::Error;
    });
    return error != found.end() ? she::diagnosticLine(name, *error) : QStringLiteral("%1: not a style").arg(name);
}
} // namespace

void FollowStyleFile(Units& units, const QString& path)
{
    units.样式文件监视->setPath(path);
}

void OnStyleFileChanged(Units& units)
{
    const QString path = units.样式文件监视->path();
    if (path.isEmpty())
        return;
    // As a new selection of the file would, but the look stays while the file is no style.
    for (EditBox* readout : {units.编辑框R, units.编辑框G, units.编辑框B})
        readout->setContent(QString());
    if (QFileInfo(path).isFile() && StyleAttachEx(path, QString()) == 0)
        units.标签_当前皮肤->setCaption(path);
    else
        // Said as a refused selection says it: the look on show is still the last good one.
        units.标签_当前皮肤->setShortenedCaption(
            QCoreApplication::translate("window", "未应用：%1").arg(whyNotApplied(path)));
}
