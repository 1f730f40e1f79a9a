#include "capture/caption_font_colour.h"

#include "ui/units.h"

void OnCaptionTextChanged(Units&) {}
void OnChooseFont(Units&) {}
void OnReadWindowColour(Units&, int, int, int) {}
