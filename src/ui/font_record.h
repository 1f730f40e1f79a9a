#pragma once
#include <QString>
#include <cstdint>

// A font as the handlers describe it. Sizes are in points; angle in tenths of a degree.
struct FontRecord {
    std::int32_t angle = 0;
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t strikeOut = 0;
    std::int32_t underline = 0;
    std::int32_t pointSize = 9;
    QString faceName = QStringLiteral("宋体");
};
