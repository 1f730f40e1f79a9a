#pragma once
#include "ui/font_record.h"

#include <optional>

// The font chosen for the example button, alive from start-up to the end.
extern std::optional<FontRecord> CurrentFont;
void InitFontRecord();
void FreeFontRecord();
