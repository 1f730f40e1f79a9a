#pragma once
// The looks of a button, written down once: the order in which they are drawn,
// captured and exported, what a push button reports in each, the state of the
// style file's sections that draw it, the suffixes of its files, the CSS that
// shows it and what the window calls it. Everyone who needs the looks reads
// this table; a new look is one more row (and, where the window shows it, its
// picture box and tick in ui/look_units.h).

#include <QStyle>
#include <QtGlobal>
#include <array>

enum class ButtonLook { Normal, Hot, Pressed, Disabled };

struct LookRow {
    ButtonLook look;
    const char* name;   // as the command line and the nine-slice descriptions name it
    const char* suffix; // put before the extension of an exported file
    const char* englishSuffix;
    const char* title;      // what the window calls the look (translated in the "looks" context)
    const char* styleState; // the state of a style file's sections that draws it
    // What a push button of an active window reports in the look. No focus and
    // no pointer position enter: the look alone decides.
    QStyle::State state;
    // What follows an element's class in the CSS selectors that show the look,
    // separated by blanks; the disabled forms cover the attribute, the
    // pseudo-class, and a class and the ARIA state for elements that have no
    // disabled state of their own, such as links.
    const char* cssStates;
    const char* qssStates;   // what follows QPushButton in a Qt style sheet's selector
    const char* godotStates; // the states of Godot's Button drawn from the look, separated by blanks
};

// clang-format off
inline constexpr std::array<LookRow, 4> kLooks{{
    {ButtonLook::Normal,   "normal",   "_正常", "_normal",   QT_TRANSLATE_NOOP("looks", "正常图片"), "normal",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised, "", "", "normal"},
    {ButtonLook::Hot,      "hot",      "_点燃", "_hot",      QT_TRANSLATE_NOOP("looks", "点燃图片"), "hover",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_MouseOver, ":hover",
     ":hover", "hover"},
    {ButtonLook::Pressed,  "pressed",  "_按下", "_pressed",  QT_TRANSLATE_NOOP("looks", "按下图片"), "pressed",
     QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Sunken, ":active", ":pressed", "pressed"},
    {ButtonLook::Disabled, "disabled", "_禁止", "_disabled", QT_TRANSLATE_NOOP("looks", "禁止图片"), "disabled",
     QStyle::State_Active | QStyle::State_Raised, ":disabled [disabled] .disabled [aria-disabled=\"true\"]",
     ":disabled", "disabled"},
}};
// clang-format on

inline constexpr const LookRow& lookRow(ButtonLook look)
{
    return kLooks[static_cast<std::size_t>(look)];
}
