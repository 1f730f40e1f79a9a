#include "style/style_list.h"

#include "style/engine_binding.h"
#include "style/live_reload.h"
#include "ui/units.h"

void OnStyleListSelected(Units& units)
{
    for (EditBox* readout : {units.编辑框R, units.编辑框G, units.编辑框B})
        readout->setContent(QString());
    units.标签_当前皮肤->setCaption(units.文件框1->folder() + QLatin1Char('/') + units.文件框1->selectedFile());
    // The shown path is the one applied; a file gone meanwhile is the engine's to judge.
    StyleAttachEx(units.标签_当前皮肤->caption(), QString());
    FollowStyleFile(units, units.标签_当前皮肤->caption());
}

void OnFocusStyleList(Units& units)
{
    setUnitFocus(units.文件框1);
}
