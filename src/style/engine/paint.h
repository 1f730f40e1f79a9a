#pragma once
// Small drawing helpers shared by the painter's files.

#include "style/engine/model.h"

#include <QBrush>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QRect>
#include <QStyle>
#include <array>
#include <initializer_list>

class QPainter;
class QStyleOption;
class QStyleOptionComplex;

namespace she {

// Contrast of text on its fill: enabled text, and the dimmed text of a disabled
// look; a little above 4.5 and 3, as the edges of letters blend into the fill.
inline constexpr double kTextContrast = 4.7;
inline constexpr double kDisabledTextContrast = 3.2;
// A text colour the style gives is moved only when it falls below the line the margin stands above.
inline constexpr double kContrastMargin = 0.2;
// How far what shows the focus stands from what it replaces.
inline constexpr double kFocusContrast = 3.1;

QColor mix(const QColor& a, const QColor& b, double t);
// The look state an option asks for; focusLook when the kind has a focus look of its own.
LookState optionState(const QStyleOption* option, bool focusLook);
// The state of one part of a complex control (a scroll bar's arrow, a slider's handle).
LookState partState(const QStyleOptionComplex* option, QStyle::SubControl part, bool focusLook);
// Enabled or disabled, for kinds that show nothing else.
LookState enabledState(const QStyleOption* option);
void drawArrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour);
// The first of the colours that stands out from behind by at least ratio, or
// black or white, whichever stands out more.
QColor visibleOn(const QColor& behind, std::initializer_list<QColor> choices, double ratio);
// text, moved toward black or white until it stands out from under by ratio.
QColor readableOn(const QColor& text, const QColor& under, double ratio);
QBrush fillBrush(const Fill& fill, const QRectF& rect);
// A rectangle with corners of these radii (fitted to it); Qt's own rounded
// rectangle where all four are alike.
QPainterPath roundedPath(const QRectF& rect, const Corners& radius);
// Radii of a shape grown (or, by less than 0, shrunk) by a distance: square corners stay square.
Corners grown(const Corners& radius, double by);
// Blurs the alpha of a black ARGB32 premultiplied image: a Gaussian of standard
// deviation sigma pixels. What lies beyond the image counts as clear.
void blurAlpha(QImage& image, double sigma);

// One shadow of a look as a layer of its own: in a rectangle, the shape lies
// at box with corners shapeRadius, and the shadow casts a shape with corners
// castRadius (its box grown by the spread, or for an inner shadow shrunk).
struct ShadowLayer {
    QRect rect;
    QRectF box;
    Corners shapeRadius{};
    Corners castRadius{};
    Shadow shadow;
    qreal ratio = 1;
};
// The pixels the layer reaches beyond its rectangle on each side: those of the blur.
int shadowPadding(const Shadow& shadow, qreal ratio);
// The layer in device pixels, the rectangle at (padding, padding): the cast
// shape blurred, in the shadow's colour, and cut to the outside of the shape
// (an inner shadow, cast by what lies outside its hole, to its inside).
QImage drawShadowLayer(const ShadowLayer& layer);
// Between its corners, a layer is the same all along a side: its pixels there
// each see only the straight part of the edges through the blur. A layer can
// therefore be drawn for a shorter rectangle and stretched: past the pixel
// `at`, that pixel `extra` times more, for a rectangle `shorter` pixels longer.
struct LayerCut {
    int at = 0;
    int extra = 0;
    int shorter = 0;
};
// Where a layer is cut across (x) and down (y); shorter is 0 where a side is
// too short for its corners to lie apart, and both are at a scale of a
// fraction or for a shadow moved or spread by part of a device pixel.
std::array<LayerCut, 2> shadowCuts(const ShadowLayer& layer);
// The layer of the shorter rectangle, at the origin.
ShadowLayer shortened(const ShadowLayer& layer, const std::array<LayerCut, 2>& cuts);
// The shorter rectangle's layer stretched back to the full one's.
QImage stretchedLayer(const QImage& shorter, const std::array<LayerCut, 2>& cuts);
// Margins of a nine-slice image, shrunk in proportion where the target is
// smaller than the corners they keep.
QMargins fitMargins(QMargins m, const QSize& size);

} // namespace she
