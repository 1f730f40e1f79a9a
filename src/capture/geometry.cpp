#include "capture/geometry.h"

#include "ui/units.h"

void InitPreviewGeometry(Units&) {}
void OnWidthTextChanged(Units&) {}
void OnHeightTextChanged(Units&) {}
void OnWidthSliderMoved(Units&) {}
void OnHeightSliderMoved(Units&) {}
void OnRestoreDefaults(Units&) {}
