#pragma once
// Whether the window has a display to open on. Qt aborts when its platform
// cannot start, with advice to reinstall; the program says instead, in one
// line, what is missing and what works without a display.

#include <QProcessEnvironment>
#include <QString>

// The exit status when the window has no display.
inline constexpr int kExitNoDisplay = 1;

// True when the environment names something the window can open on: an X11
// DISPLAY, a Wayland socket (WAYLAND_DISPLAY, or wayland-0 in XDG_RUNTIME_DIR),
// or a Qt platform in QT_QPA_PLATFORM that needs neither (offscreen, vnc, ...).
// Whether that display answers is left to Qt (see NoDisplayGuard).
bool environmentNamesDisplay(const QProcessEnvironment& environment);

// The one line said when the window has no display: what the environment names,
// what the window needs, and which commands work without one.
QString noDisplayLine(const QProcessEnvironment& environment);

// Lives while the application is made. When Qt's platform cannot start (a
// display that is named but does not answer), the process ends with the no
// display line and kExitNoDisplay instead of Qt's abort; Qt's own notes of that
// attempt are dropped. When it starts, the notes are passed on as they came.
class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};
