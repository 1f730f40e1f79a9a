// One capture without its wait: the three messages, the disabling and the four
// snapshots with their file images, at the default, a middle and a large button
// size. Beside it the file image alone, against a memory copy of as many bytes.

#include "capture/capture.h"
#include "program_window.h"
#include "render/bitmap_image.h"
#include "ui/runtime.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

void sizeButton(Units& u, int width, int height)
{
    u.编辑框宽度->setContent(QString::number(width));
    u.编辑框高度->setContent(QString::number(height));
}

void captureAt(benchmark::State& state)
{
    Units& u = benchWindow().units;
    sizeButton(u, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        takeStatePictures(u);
        benchmark::DoNotOptimize(u.图片框4禁止->picture().size());
    }
    // The output: four files of this size per capture.
    state.SetBytesProcessed(state.iterations() * 4 * u.图片框1正常->picture().size());
    state.counters["file_bytes"] = double(u.图片框1正常->picture().size());
}

// A button-like picture: a gradient, so that no byte pattern is constant.
QImage samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return image;
}

void bitmapEncoding(benchmark::State& state)
{
    const QImage image = samplePicture(int(state.range(0)), int(state.range(1)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = bitmapFileImage(image);
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The yardstick: copying the file's byte count from one buffer to another.
void memoryCopy(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(*bitmapFileSize(int(state.range(0)), int(state.range(1))));
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}

void buttonSizes(benchmark::internal::Benchmark* b)
{
    b->Args({130, 35})->Args({250, 60})->Args({1000, 60});
}

BENCHMARK(captureAt)->Apply(buttonSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(bitmapEncoding)->Apply(buttonSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoryCopy)->Apply(buttonSizes)->Unit(benchmark::kMicrosecond);

} // namespace
