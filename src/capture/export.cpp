#include "capture/export.h"

#include "ui/units.h"

void OnExport(Units&) {}
