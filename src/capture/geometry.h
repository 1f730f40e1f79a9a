#pragma once
struct Units;
void InitPreviewGeometry(Units& units);
void OnWidthTextChanged(Units& units);
void OnHeightTextChanged(Units& units);
void OnWidthSliderMoved(Units& units);
void OnHeightSliderMoved(Units& units);
void OnRestoreDefaults(Units& units);
