#pragma once
// Where the window shows the looks: each one's picture box and the tick that
// chooses it for export, in the order of the boxes.

#include "platform/looks.h"
#include "ui/units.h"

#include <array>

struct LookUnits {
    ButtonLook look;
    PicBox* Units::*pictureBox;
    CheckBox* Units::*checkBox;
};

// clang-format off
inline constexpr std::array<LookUnits, 4> kLookUnits{{
    {ButtonLook::Normal,   &Units::图片框1正常, &Units::选择框1},
    {ButtonLook::Hot,      &Units::图片框2点燃, &Units::选择框2},
    {ButtonLook::Pressed,  &Units::图片框3按下, &Units::选择框3},
    {ButtonLook::Disabled, &Units::图片框4禁止, &Units::选择框4},
}};
// clang-format on
