#pragma once
// The looks of a button, written down once: the order in which they are drawn,
// captured and exported, what a push button reports in each, the state of the
// style file's sections that draw it, the suffixes of its files, the CSS that
// shows it and what the window calls it. Everyone who needs the looks reads
// this table; a new look is one more row (and, where the window shows it, its
// picture box and tick in ui/look_units.h).

#include <QStyle>
#include <QStyleOptionButton>
#include <QtGlobal>
#include <array>
#include <span>

enum class ButtonLook { Normal, Hot, Pressed, Disabled, Focused, Checked, CheckedHot, CheckedPressed, Default };

struct LookRow {
    ButtonLook look;
    const char* name;   // as the command line and the nine-slice descriptions name it
    const char* suffix; // put before the extension of an exported file
    const char* englishSuffix;
    const char* title;      // what the window calls the look (translated in the "looks" context)
    const char* styleState; // the state of a style file's sections that draws it
    // What a push button of an active window reports in the look. No pointer
    // position enters: the look alone decides.
    QStyle::State state;
    // What follows an element's class in the CSS selectors that show the look,
    // separated by blanks; the disabled forms cover the attribute, the
    // pseudo-class, and a class and the ARIA state for elements that have no
    // disabled state of their own, such as links.
    const char* cssStates;
    const char* qssStates; // what follows QPushButton in a Qt style sheet's selector
    // The states of Godot's Button drawn from the look, separated by blanks; a
    // state two looks give is drawn from the first of them.
    const char* godotStates;
    // Where a style sheet's rules for several looks apply at once, the one of
    // the higher rank comes later and wins: hover over focus, pressed over
    // checked, disabled over all.
    int rank;
    QStyleOptionButton::ButtonFeatures features = QStyleOptionButton::None;
};

// clang-format off
inline constexpr std::array<LookRow, 9> kLooks{{
    {ButtonLook::Normal,   "normal",   "_正常", "_normal",   QT_TRANSLATE_NOOP("looks", "正常图片"), "normal",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised, "", "", "normal", 0},
    {ButtonLook::Hot,      "hot",      "_点燃", "_hot",      QT_TRANSLATE_NOOP("looks", "点燃图片"), "hover",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_MouseOver, ":hover",
     ":hover", "hover", 3},
    {ButtonLook::Pressed,  "pressed",  "_按下", "_pressed",  QT_TRANSLATE_NOOP("looks", "按下图片"), "pressed",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Sunken, ":active", ":pressed", "pressed", 6},
    {ButtonLook::Disabled, "disabled", "_禁止", "_disabled", QT_TRANSLATE_NOOP("looks", "禁止图片"), "disabled",
     QStyle::State_Active | QStyle::State_Raised, ":disabled [disabled] .disabled [aria-disabled=\"true\"]",
     ":disabled", "disabled", 8},
    // At rest with the keyboard's focus, as a button shows it after Tab.
    {ButtonLook::Focused,  "focused",  "_焦点", "_focused",  QT_TRANSLATE_NOOP("looks", "焦点图片"), "focus",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_HasFocus |
         QStyle::State_KeyboardFocusChange, ":focus-visible", ":focus", "focus", 2},
    // A toggle button that is on: at rest, under the pointer, and pressed again.
    {ButtonLook::Checked,  "checked",  "_选中", "_checked",  QT_TRANSLATE_NOOP("looks", "选中图片"), "checked",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_On,
     "[aria-pressed=\"true\"] .active", ":checked", "pressed", 4},
    {ButtonLook::CheckedHot, "checked-hot", "_选中点燃", "_checked-hot", QT_TRANSLATE_NOOP("looks", "选中点燃图片"),
     "checked:hover",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_On | QStyle::State_MouseOver,
     "[aria-pressed=\"true\"]:hover .active:hover", ":checked:hover", "hover_pressed", 5},
    {ButtonLook::CheckedPressed, "checked-pressed", "_选中按下", "_checked-pressed",
     QT_TRANSLATE_NOOP("looks", "选中按下图片"), "checked:pressed",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_On | QStyle::State_Sunken,
     "[aria-pressed=\"true\"]:active .active:active", ":checked:pressed", "", 7},
    // The button of a dialog that Enter presses.
    {ButtonLook::Default,  "default",  "_默认", "_default",  QT_TRANSLATE_NOOP("looks", "默认图片"), "default",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised, ":default", ":default", "", 1,
     QStyleOptionButton::DefaultButton},
}};
// clang-format on

// The first rows are the looks the window photographs and exports, and the
// ones the command line draws when it is not told which.
inline constexpr std::size_t kBasicLookCount = 4;
inline constexpr std::span<const LookRow> basicLooks()
{
    return std::span<const LookRow>(kLooks.data(), kBasicLookCount);
}

// Each row stands where its look's number says.
inline constexpr bool looksInOrder()
{
    for (std::size_t i = 0; i < kLooks.size(); ++i)
        if (static_cast<std::size_t>(kLooks[i].look) != i)
            return false;
    return true;
}
static_assert(looksInOrder());

inline constexpr const LookRow& lookRow(ButtonLook look)
{
    return kLooks[static_cast<std::size_t>(look)];
}
