#pragma once
struct Units;
void OnCaptionTextChanged(Units& units);
void OnChooseFont(Units& units);
void OnReadWindowColour(Units& units, int x, int y, int keys);
