#include "capture/capture.h"

#include "ui/units.h"

void CaptureStates(Units&) {}

void OnRecapture(Units& units) { CaptureStates(units); }
