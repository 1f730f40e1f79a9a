#include "style/style_list.h"

#include "style/engine_binding.h"
#include "style/live_reload.h"
#include "ui/units.h"

#include <QCoreApplication>

void OnStyleListSelected(Units& units)
{
    for (EditBox* readout : {units.编辑框R, units.编辑框G, units.编辑框B})
        readout->setContent(QString());
    units.标签_当前皮肤->setCaption(units.文件框1->folder() + QLatin1Char('/') + units.文件框1->selectedFile());
    // The shown path is the one applied; a file gone meanwhile is the engine's to judge.
    if (StyleAttachEx(units.标签_当前皮肤->caption(), QString()) != 0)
        // The old look stays, so the refused path must not pass for the current style.
        units.标签_当前皮肤->setShortenedCaption(
            QCoreApplication::translate("window", "未应用：%1").arg(StyleLastError()));
    // The file stays followed, refused or not: a save that mends it applies it.
    FollowStyleFile(units, units.文件框1->folder() + QLatin1Char('/') + units.文件框1->selectedFile());
}

void OnFocusStyleList(Units& units)
{
    setUnitFocus(units.文件框1);
}
