#pragma once
// The few services of the operating system that the program names: its own
// folder, the exit callback and the runtime error box.

#include <QString>

// The folder of the executable file, links resolved, without a trailing "/".
QString programDirectory();
// Tests run the program's code from another folder.
void setProgramDirectory(const QString& folder);

// An installation laid out by the FHS runs from PREFIX/bin and keeps its own
// libraries in PREFIX/lib/<multiarch>/tavrinel and its data in
// PREFIX/share/tavrinel. Both are worked out from the program folder; empty
// when that is no bin/ folder.
QString installedLibraryDirectory();
QString installedDataDirectory();
// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString userDataDirectory();

using ExitCallback = void (*)();
void setExitCallback(ExitCallback callback);
// Runs the exit callback once and clears it.
void runExitCallback();

// The error box text for a runtime error.
QString runtimeErrorText(int code, const QString& message);
// Shows the runtime error box, drops the exit callback and ends the process with -1.
[[noreturn]] void runtimeError(int code, const QString& message);
