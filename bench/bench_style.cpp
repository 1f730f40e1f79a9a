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

// Arg 0: the built-in style; 1: the largest shipped style.
BENCHMARK(parse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(attach)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(restyle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
