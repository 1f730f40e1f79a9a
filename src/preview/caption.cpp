#include "preview/caption.h"

#include "ui/units.h"

void OnCaptionTextChanged(Units& units)
{
    units.按钮_示例->setCaption(units.编辑框1->content());
}
