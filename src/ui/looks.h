#pragma once
// The four looks of the example button, written down once: the order in which
// they are captured and exported, their picture box and tick on the window, and
// the suffixes of their files. Everyone who needs the looks reads this table.

#include "ui/units.h"

#include <QtGlobal>
#include <array>

enum class ButtonLook { Normal, Hot, Pressed, Disabled };

struct LookRow {
    ButtonLook look;
    const char* name; // as the command line names it
    PicBox* Units::*pictureBox;
    CheckBox* Units::*checkBox;
    const char* suffix; // put before the extension of an exported file
    const char* englishSuffix;
    const char* title; // what the window calls the look (translated in the "looks" context)
};

// clang-format off
inline constexpr std::array<LookRow, 4> kLooks{{
    {ButtonLook::Normal,   "normal",   &Units::图片框1正常, &Units::选择框1, "_正常", "_normal",   QT_TRANSLATE_NOOP("looks", "正常图片")},
    {ButtonLook::Hot,      "hot",      &Units::图片框2点燃, &Units::选择框2, "_点燃", "_hot",      QT_TRANSLATE_NOOP("looks", "点燃图片")},
    {ButtonLook::Pressed,  "pressed",  &Units::图片框3按下, &Units::选择框3, "_按下", "_pressed",  QT_TRANSLATE_NOOP("looks", "按下图片")},
    {ButtonLook::Disabled, "disabled", &Units::图片框4禁止, &Units::选择框4, "_禁止", "_disabled", QT_TRANSLATE_NOOP("looks", "禁止图片")},
}};
// clang-format on

inline constexpr const LookRow& lookRow(ButtonLook look)
{
    return kLooks[static_cast<std::size_t>(look)];
}
