#include "preview/current_font.h"

std::optional<FontRecord> CurrentFont;

void InitFontRecord()
{
    CurrentFont.emplace();
}

void FreeFontRecord()
{
    CurrentFont.reset();
}
