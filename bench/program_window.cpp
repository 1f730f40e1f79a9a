#include "program_window.h"

#include "app/wiring.h"
#include "platform/process.h"
#include "preview/current_font.h"
#include "ui/runtime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
LoadedWindow* g_window = nullptr;
} // namespace

LoadedWindow& benchWindow()
{
    return *g_window;
}

QString shippedStyleFolder()
{
    return QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi");
}

// Shared by every benchmark program: the application, the window, then the runs.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWindowRuntime();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary program folder: %s\n", qUtf8Printable(folder.errorString()));
        return 1;
    }
    QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), folder.filePath(QStringLiteral("yangshi.ini")));
    QDir(folder.path()).mkdir(QStringLiteral("yangshi"));
    setProgramDirectory(folder.path());
    QDir::setCurrent(folder.path());
    InitFontRecord();
    const std::unique_ptr<LoadedWindow> loaded = loadMainWindow();
    wireEvents(*loaded);
    runCreatedAndShow(*loaded);
    g_window = loaded.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
