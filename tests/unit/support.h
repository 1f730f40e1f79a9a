#pragma once
// Runs the program's window in process, from a program folder of its own.

#include "ui/main_window.h"

#include <QTemporaryDir>
#include <memory>

struct ProgramFixture {
    QTemporaryDir folder;
    std::unique_ptr<LoadedWindow> loaded;
    Units& units() { return loaded->units; }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
};

// A fresh program folder with an empty style folder (or none), the font record,
// and the window loaded; with start the created event has run and it is shown.
std::unique_ptr<ProgramFixture> startProgram(bool start = true, bool withStyleFolder = true);

// The build tree's style folder, holding every shipped style.
QString shippedStyleFolder();
