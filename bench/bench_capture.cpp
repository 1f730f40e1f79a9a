// One capture without its wait: the three messages, the disabling and the four
// snapshots with their file images, at the default and at a large button size.

#include "app/current_font.h"
#include "capture/capture.h"
#include "platform/program.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

LoadedWindow* g_window = nullptr;

void captureAt(benchmark::State& state)
{
    Units& u = g_window->units;
    u.编辑框宽度->setContent(QString::number(state.range(0)));
    u.编辑框高度->setContent(QString::number(state.range(1)));
    for (auto _ : state) {
        takeStatePictures(u);
        benchmark::DoNotOptimize(u.图片框4禁止->picture().size());
    }
    state.SetBytesProcessed(state.iterations() * 4 * u.图片框1正常->picture().size());
}
BENCHMARK(captureAt)->Args({130, 35})->Args({1000, 60})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWindowRuntime();
    QTemporaryDir folder;
    QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), folder.filePath(QStringLiteral("yangshi.ini")));
    QDir(folder.path()).mkdir(QStringLiteral("yangshi"));
    setProgramDirectory(folder.path());
    QDir::setCurrent(folder.path());
    InitFontRecord();
    const std::unique_ptr<LoadedWindow> loaded = loadMainWindow();
    g_window = loaded.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
