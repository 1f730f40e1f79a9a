#pragma once
// The program's real window for the benchmarks, offscreen, run from a program
// folder of its own with the engine of the build tree beside it.

#include "ui/main_window.h"

#include <QString>

// The loaded window, its created event run and shown (the built-in style on).
LoadedWindow& benchWindow();

// The build tree's style folder, holding every shipped style.
QString shippedStyleFolder();
