#pragma once
// Runs the program's window in process, from a program folder of its own.

#include "ui/main_window.h"

#include <QStringList>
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

// The built program run with arguments in `folder`, in English and with no display.
struct ProgramRun {
    int status = -1; // -1: it did not end by itself
    QString out;
    QString err;
};
ProgramRun runProgram(const QStringList& arguments, const QString& folder);

// Writes bytes as the whole of a file, failing the test where it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// A small file system of its own mounted on folder, where the test may mount one
// (root in a system that allows it); path is empty where it may not.
struct SmallDisk {
    QString path;
    explicit SmallDisk(const QString& folder, const QByteArray& options = "size=64k");
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
};
