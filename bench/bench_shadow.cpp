// What a blurred box shadow costs a button: a look of a flat style drawn with
// and without a three-layer blurred shadow at the command line's default size
// and at four times it, each time afresh (the engine's pictures of its looks
// forgotten first) and as every later button of one size in a batch draws it
// (from those pictures); beside them the four looks of each shipped style,
// afresh, as a batch of buttons of many sizes draws them.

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

// range(0): 0 without a shadow, 1 with; range(1): the size; range(2): 1 to draw
// from the engine's pictures, 0 to draw afresh.
void shadowLook(benchmark::State& state)
{
    benchWindow();
    const QStyle* style = flatStyle(state.range(0) != 0);
    const ButtonPicture picture = pictureOf(style, kSizes[state.range(1)], ButtonLook::Normal);
    const bool cached = state.range(2) != 0;
    renderButton(picture);
    for (auto _ : state) {
        if (!cached)
            QPixmapCache::clear();
        benchmark::DoNotOptimize(renderButton(picture).constBits());
    }
    state.SetLabel(std::string(state.range(0) ? "shadow " : "flat ") + std::to_string(kSizes[state.range(1)].width()) +
                   "x" + std::to_string(kSizes[state.range(1)].height()) + (cached ? " cached" : " afresh"));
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
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(shippedStyleButton)
    ->DenseRange(0, 19)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
