#pragma once
// The main window as data: its own settings and its units in the order of the
// window description. Nothing else places or names a unit.

#include <QRgb>
#include <QSize>
#include <Qt>
#include <QtGlobal>
#include <array>

enum class UnitKind {
    Window,
    Button,
    EditBox,
    SliderBar,
    FileBox,
    PicBox,
    CheckBox,
    GroupBox,
    Label,
    TransLabel,
    CommonDlg
};
enum class UnitFont { Default, Song12, Song16 };
enum class DialogKind { None, OpenFile, ChooseFont, SaveFile };
// The save dialog's filter that writes real PNG files: the one after the
// filters that write bitmap bytes whatever the extension.
inline constexpr int kSavePngFilter = 4;

struct UnitDescription {
    const char* name = "";
    UnitKind kind = UnitKind::Button;
    const char* container = nullptr; // nullptr: the main window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* caption = "";
    UnitFont font = UnitFont::Default;
    QRgb textColour = qRgb(0, 0, 0);
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    int rangeMin = 0; // sliders
    int rangeMax = 0;
    int position = 0;
    bool checked = false;                 // check boxes
    DialogKind dialog = DialogKind::None; // common dialogs
    // For assistive technology: the label in front of the unit, whose caption
    // names it (the label becomes the buddy of the first unit it names), and a
    // name for a unit that no caption names well. Captions and names are source
    // texts of the "window" translation context.
    const char* label = nullptr;
    const char* accessibleName = nullptr;
};

struct WindowSettings {
    const char* title;
    QSize outerSize;
    // What the frame and title bar leave of the outer size.
    QSize clientSize;
};

extern const WindowSettings kMainWindowSettings;
// Entry 0 is the window itself; entries 1..42 are its units.
extern const std::array<UnitDescription, 43> kWindowDescription;
