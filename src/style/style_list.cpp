#include "style/style_list.h"

#include "ui/units.h"

void OnStyleListSelected(Units&) {}

void OnFocusStyleList(Units& units) { setUnitFocus(units.文件框1); }
