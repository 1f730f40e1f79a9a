// The window's export of a large button in all four looks as PNG: how long the
// GUI thread goes without handling its events (the longest gap between the
// ticks of a 1 ms timer), beside the export's whole time. The files go to
// BENCH_EXPORT_DIR (default: the system's temporary folder), a fresh folder
// for every export.

#include "capture/capture.h"
#include "capture/export.h"
#include "program_window.h"
#include "ui/runtime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void exportLarge(benchmark::State& state)
{
    Units& u = benchWindow().units;
    u.编辑框宽度->setContent(QString::number(state.range(0)));
    u.编辑框高度->setContent(QString::number(state.range(1)));
    takeStatePictures(u);
    setExportMessageBox([](QWidget*, const ExportMessage&) { return QMessageBox::Ok; });
    const QString base = qEnvironmentVariable("BENCH_EXPORT_DIR", QDir::tempPath());

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    ticks.start();

    double blocked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder(base + QStringLiteral("/export-XXXXXX"));
        state.ResumeTiming();
        longest = 0;
        lastTick = clock.nsecsElapsed();
        exportStates(u, folder.filePath(QStringLiteral("big.png")), ExportFormat::Png);
        longest = std::max(longest, clock.nsecsElapsed() - lastTick);
        blocked += double(longest) / 1e6;
        state.PauseTiming();
        folder.remove();
        state.ResumeTiming();
    }
    ticks.stop();
    setExportMessageBox({});
    state.counters["gui_blocked_ms"] = blocked / double(state.iterations());
}

} // namespace

BENCHMARK(exportLarge)->Args({4000, 1000})->Args({130, 35})->UseRealTime()->Unit(benchmark::kMillisecond);
