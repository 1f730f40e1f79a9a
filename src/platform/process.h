#pragma once
// The few services of the operating system that the program names: its own
// folder, the exit callback and the runtime error box.

#include <QString>

// The folder of the executable file, links resolved, without a trailing "/".
QString programDirectory();
// Tests run the program's code from another folder.
void setProgramDirectory(const QString& folder);

using ExitCallback = void (*)();
void setExitCallback(ExitCallback callback);
// Runs the exit callback once and clears it.
void runExitCallback();

// The error box text for a runtime error.
QString runtimeErrorText(int code, const QString& message);
// Shows the runtime error box, drops the exit callback and ends the process with -1.
[[noreturn]] void runtimeError(int code, const QString& message);
