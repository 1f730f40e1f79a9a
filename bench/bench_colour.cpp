// The colour readout's work for one pointer move over the bare window surface:
// one screen pixel read and three edit boxes written.

#include "preview/colour.h"
#include "program_window.h"

#include <QCursor>
#include <benchmark/benchmark.h>

namespace {

void readWindowColour(benchmark::State& state)
{
    LoadedWindow& loaded = benchWindow();
    const QPoint background(6, 600);
    QCursor::setPos(loaded.window->mapToGlobal(background));
    int step = 0;
    for (auto _ : state) {
        // The handler reads where the pointer is; move it one pixel each time.
        QCursor::setPos(loaded.window->mapToGlobal(background + QPoint(step ^= 1, 0)));
        OnReadWindowColour(loaded.units, background.x() + step, background.y(), 0);
    }
}
BENCHMARK(readWindowColour)->Unit(benchmark::kMicrosecond);

// The pixel read alone, for the share of it in the above.
void screenPixelRead(benchmark::State& state)
{
    const QPoint at = benchWindow().window->mapToGlobal(QPoint(6, 600));
    for (auto _ : state)
        benchmark::DoNotOptimize(screenPixel(at));
}
BENCHMARK(screenPixelRead)->Unit(benchmark::kMicrosecond);

} // namespace
