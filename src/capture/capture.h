#pragma once
struct Units;
// Photographs the example button in its four looks into the four picture boxes.
void CaptureStates(Units& units);
void OnRecapture(Units& units);
