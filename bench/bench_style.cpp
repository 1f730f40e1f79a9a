// Reading a style, attaching it to the process, and restyling the whole window
// (attach, then paint every unit into an image), for the built-in style and the
// largest shipped one.

#include "program_window.h"
#include "style/engine/parser.h"
#include "style/engine_binding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

struct StyleFile {
    QString path;
    QByteArray bytes;
};

StyleFile builtinStyle()
{
    // As deployed into the program folder at the created event.
    const QString path = QDir::currentPath() + QStringLiteral("/yangshi/052.jpg");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return {path, file.readAll()};
}

StyleFile largestShippedStyle()
{
    const QFileInfoList files =
        QDir(shippedStyleFolder()).entryInfoList({QStringLiteral("*.she")}, QDir::Files, QDir::Size);
    if (files.isEmpty())
        return {};
    QFile file(files.first().filePath());
    file.open(QIODevice::ReadOnly);
    return {files.first().filePath(), file.readAll()};
}

StyleFile styleFor(const benchmark::State& state)
{
    return state.range(0) == 0 ? builtinStyle() : largestShippedStyle();
}

void label(benchmark::State& state, const StyleFile& style)
{
    state.SetLabel(QFileInfo(style.path).fileName().toStdString() + " " + std::to_string(style.bytes.size()) + " B");
}

bool usable(benchmark::State& state, const StyleFile& style)
{
    if (style.bytes.isEmpty() || !she::parseStyle(style.bytes).model) {
        state.SkipWithError("style file missing or unreadable");
        return false;
    }
    return true;
}

void parse(benchmark::State& state)
{
    const StyleFile style = styleFor(state);
    if (!usable(state, style))
        return;
    for (auto _ : state) {
        she::ParseResult result = she::parseStyle(style.bytes);
        benchmark::DoNotOptimize(result.model);
    }
    state.SetBytesProcessed(state.iterations() * style.bytes.size());
    label(state, style);
}

void attach(benchmark::State& state)
{
    const StyleFile style = styleFor(state);
    if (!usable(state, style))
        return;
    for (auto _ : state) {
        if (StyleAttachEx(style.path, QString()) != 0) {
            state.SkipWithError("the engine refused the style");
            break;
        }
    }
    label(state, style);
}

void restyle(benchmark::State& state)
{
    const StyleFile style = styleFor(state);
    if (!usable(state, style))
        return;
    QWidget* window = benchWindow().window.get();
    QImage image(window->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        if (StyleAttachEx(style.path, QString()) != 0) {
            state.SkipWithError("the engine refused the style");
            break;
        }
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    label(state, style);
}

// The resident memory of this process, in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Switching style back and forth while the window is painted, as a program
// that lets its user try styles does: the resident memory is read every
// quarter of the run, and stays flat when a style that goes takes its
// pictures with it.
void switches(benchmark::State& state)
{
    const StyleFile styles[] = {builtinStyle(), largestShippedStyle()};
    for (const StyleFile& style : styles)
        if (!usable(state, style))
            return;
    QWidget* window = benchWindow().window.get();
    QImage image(window->size(), QImage::Format_RGB32);
    std::int64_t done = 0;
    const auto switchOnce = [&] {
        if (StyleAttachEx(styles[done % 2].path, QString()) != 0)
            return false;
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        ++done;
        return true;
    };
    // Qt's own first-time allocations are made before the count starts.
    for (int i = 0; i < 100; ++i)
        switchOnce();
    done = 0;
    const double before = residentMiB();
    const std::int64_t quarter = std::max<std::int64_t>(1, state.max_iterations / 4);
    for (auto _ : state) {
        if (!switchOnce()) {
            state.SkipWithError("the engine refused the style");
            break;
        }
        if (done % quarter == 0)
            state.counters["MiB_after_" + std::to_string(done)] = residentMiB();
    }
    state.counters["MiB_before"] = before;
    state.counters["KiB_per_switch"] = done > 0 ? (residentMiB() - before) * 1024.0 / double(done) : 0;
    state.SetLabel("switches between " + QFileInfo(styles[0].path).fileName().toStdString() + " and " +
                   QFileInfo(styles[1].path).fileName().toStdString());
}

// Arg 0: the built-in style; 1: the largest shipped style.
BENCHMARK(parse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(attach)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(restyle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(switches)->Iterations(10000)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace
