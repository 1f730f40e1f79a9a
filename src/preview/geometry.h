#pragma once
#include "ui/look_units.h"

#include <array>
#include <cstdint>

struct Units;

// The fixed points the example button and its pictures stay centred on.
struct PreviewCentreRecord {
    std::int32_t buttonCentreX = 0; // in the main window
    std::int32_t buttonCentreY = 0;
    // The picture boxes' vertical centres in the preview group box, by look.
    std::array<std::int32_t, kLookUnits.size()> pictureCentreY{};
};
// Written once by InitPreviewGeometry, read afterwards.
extern PreviewCentreRecord PreviewCentres;

// Computed coordinates are worked out in double precision and truncated toward zero.
std::int32_t truncateCoordinate(double value);
// The start of a span of the size centred on the point, after moving the point by offset.
std::int32_t centredStart(std::int32_t centre, std::int32_t offset, std::int32_t size);

void InitPreviewGeometry(Units& units);
void OnWidthTextChanged(Units& units);
void OnHeightTextChanged(Units& units);
void OnWidthSliderMoved(Units& units);
void OnHeightSliderMoved(Units& units);
void OnRestoreDefaults(Units& units);
