#pragma once
class QApplication;
// Starts the program in an application that already exists; returns when its
// window is gone. The exit callback and the engine are left to the caller.
int ProgramEntry(QApplication& app);
