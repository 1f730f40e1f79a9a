// A shadow's layer drawn for a shorter rectangle and stretched between its
// corners is, pixel for pixel, the layer drawn in full: what lets buttons of
// many sizes blur each shadow once. Corners of different radii may come out a
// level or two off in a pixel or two, as the raster engine fills a corner
// moved by whole pixels a little differently.

#include "style/engine/paint.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using she::Corners;
using she::Shadow;
using she::ShadowLayer;

struct Case {
    const char* what;
    Shadow shadow;
    Corners radius;
    int reach; // how far inside the rectangle the shape lies
    qreal ratio;
    QPoint origin;
    bool exact = true;
};

// How many pixels differ, and by how much at most in any channel.
std::pair<int, int> difference(const QImage& a, const QImage& b)
{
    int pixels = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            ++pixels;
            for (const int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
        }
    return {pixels, most};
}

ShadowLayer layerOf(const Case& c, QSize size)
{
    ShadowLayer layer;
    layer.rect = QRect(c.origin, size);
    layer.box = QRectF(layer.rect).adjusted(c.reach, c.reach, -c.reach, -c.reach);
    layer.shapeRadius = she::fittedRadii(c.radius, layer.box.size());
    layer.castRadius = she::grown(layer.shapeRadius, c.shadow.inset ? -c.shadow.spread : c.shadow.spread);
    layer.shadow = c.shadow;
    layer.ratio = c.ratio;
    return layer;
}

TEST(ShadowLayers, AStretchedLayerIsTheLayerDrawnInFull)
{
    const QColor grey(0, 0, 0, 77);
    const Case cases[] = {
        {"narrow Gaussian", {false, 0, 1, 2, 0, grey}, {8, 8, 8, 8}, 6, 1, {}},
        {"box blurs, spread", {false, 0, 2, 6, 2, grey}, {19, 19, 19, 19}, 10, 1, {}},
        {"wide blur, corners of their own", {false, 3, 4, 24, 0, grey}, {12, 0, 4, 20}, 30, 1, {}},
        {"spread without blur", {false, 0, 0, 0, 4, QColor(13, 110, 253, 128)}, {6, 6, 6, 6}, 4, 1, {}},
        {"box blur, corners of their own", {false, 4, -2, 6, 0, grey}, {16, 12, 7, 1}, 7, 1, {}, false},
        {"inner shadow", {true, 0, 3, 5, 0, QColor(0, 0, 0, 32)}, {6, 6, 6, 6}, 0, 1, {}},
        {"inner shadow with spread, square corners", {true, -2, 1, 8, 3, grey}, {0, 0, 0, 0}, 2, 1, {}},
        {"twice the pixels", {false, 0, 2, 6, 2, grey}, {20, 20, 20, 20}, 10, 2, {}},
        {"three times the pixels, inner", {true, 0, 3, 5, 0, QColor(0, 0, 0, 32)}, {6, 6, 6, 6}, 0, 3, {}},
        {"away from the origin", {false, 0, 1, 2, 0, grey}, {8, 8, 8, 8}, 6, 1, {7, 3}},
    };
    const QSize sizes[] = {{20, 16},  {41, 23},  {60, 38},  {61, 38}, {97, 44},
                           {130, 38}, {131, 39}, {240, 90}, {273, 92}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool cut = false;
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            const ShadowLayer full = layerOf(c, size);
            const auto cuts = she::shadowCuts(full);
            if (cuts[0].shorter == 0 && cuts[1].shorter == 0)
                continue;
            cut = true;
            const QImage whole = she::drawShadowLayer(full);
            const QImage stretched = she::stretchedLayer(she::drawShadowLayer(she::shortened(full, cuts)), cuts);
            ASSERT_EQ(stretched.size(), whole.size());
            if (c.exact) {
                EXPECT_TRUE(stretched == whole);
            } else {
                const auto [pixels, most] = difference(stretched, whole);
                EXPECT_LE(pixels, 4);
                EXPECT_LE(most, 2);
            }
        }
        EXPECT_TRUE(cut) << "no size was cut";
    }
    // A shape too small for its corners to lie apart is drawn whole, and so is
    // a layer whose edges do not lie on whole device pixels: a half-pixel
    // corner moved by whole pixels may fill differently by several levels.
    EXPECT_EQ(she::shadowCuts(layerOf(cases[1], {60, 38}))[1].shorter, 0);
    const Case halves[] = {
        {"half-pixel offset", {false, 0.5, 1.5, 3, 1, grey}, {10, 10, 10, 10}, 6, 1, {}},
        {"one and a half times the pixels", {false, 0, 1, 3, 1, grey}, {8, 8, 8, 8}, 6, 1.5, {}},
    };
    for (const Case& c : halves) {
        SCOPED_TRACE(c.what);
        const auto cuts = she::shadowCuts(layerOf(c, {240, 90}));
        EXPECT_EQ(cuts[0].shorter + cuts[1].shorter, 0);
    }
}

} // namespace
