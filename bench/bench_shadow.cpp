// What a blurred box shadow costs a button: a look of a flat style drawn with
// and without a three-layer blurred shadow at the command line's default size
// and at four times it: afresh (the engine's pictures of its looks and of its
// shadows' layers forgotten first), as the first button of a new size draws it
// in a batch of many sizes (the layers kept from a button one pixel wider),
// and as every later button of one size draws it (from the kept pictures);
// beside them the four looks of each shipped style, afresh, as the first
// button of a batch draws them.

#include "cli/styles.h"
#include "platform/song_font.h"
#include "program_window.h"
#include "render/button_render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QSize kSizes[] = {{130, 38}, {520, 152}};

// The benchmarks' look, with its shadow or without.
const QStyle* flatStyle(bool shadowed)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(shadowed ? QStringLiteral("shadowed.she") : QStringLiteral("flat.she"));
    if (!QFileInfo::exists(path)) {
        QFile source(QStringLiteral(TAVRINEL_BENCH_SOURCE_DIR "/shadow_bench.she"));
        source.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(source.readAll());
        if (!shadowed)
            text.remove(QRegularExpression(QStringLiteral("\\nbox-shadow = [^\\n]*")));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
    return loadStyle(path, QStringLiteral("bench"));
}

ButtonPicture pictureOf(const QStyle* style, QSize size, ButtonLook look)
{
    ButtonPicture picture;
    picture.style = style;
    picture.caption = QStringLiteral("OK");
    picture.font = captionFace(12);
    picture.size = size;
    picture.look = look;
    return picture;
}

// range(0): 0 without a shadow, 1 with; range(1): the size; range(2): 0 to draw
// afresh, 1 from the engine's pictures, 2 as a new size after another.
void shadowLook(benchmark::State& state)
{
    benchWindow();
    const QStyle* style = flatStyle(state.range(0) != 0);
    const QSize size = kSizes[state.range(1)];
    const ButtonPicture picture = pictureOf(style, size, ButtonLook::Normal);
    const ButtonPicture wider = pictureOf(style, size + QSize(1, 0), ButtonLook::Normal);
    const int kind = int(state.range(2));
    renderButton(picture);
    for (auto _ : state) {
        if (kind == 0) {
            QPixmapCache::clear();
        } else if (kind == 2) {
            state.PauseTiming();
            QPixmapCache::clear();
            renderButton(wider);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(renderButton(picture).constBits());
    }
    const char* kinds[] = {" afresh", " cached", " new size"};
    state.SetLabel(std::string(state.range(0) ? "shadow " : "flat ") + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()) + kinds[kind]);
}

// range(0): the shipped style's place in its folder, by name.
void shippedStyleButton(benchmark::State& state)
{
    benchWindow();
    const QFileInfoList styles =
        QDir(shippedStyleFolder()).entryInfoList({QStringLiteral("*.she")}, QDir::Files, QDir::Name);
    if (state.range(0) >= styles.size()) {
        state.SkipWithError("no such style");
        return;
    }
    const QFileInfo file = styles[int(state.range(0))];
    const QStyle* style = loadStyle(file.filePath(), QStringLiteral("bench"));
    for (auto _ : state) {
        QPixmapCache::clear();
        for (const ButtonLook look : {ButtonLook::Normal, ButtonLook::Hot, ButtonLook::Pressed, ButtonLook::Disabled})
            benchmark::DoNotOptimize(renderButton(pictureOf(style, kSizes[0], look)).constBits());
    }
    state.SetLabel(file.completeBaseName().toStdString());
}

} // namespace

BENCHMARK(shadowLook)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(shippedStyleButton)
    ->DenseRange(0, 19)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
