// Drawing one look into a rectangle: image, fill, border and bevel lines.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

namespace she {

namespace {
// Looks larger than this are drawn directly rather than cached.
constexpr int kCachedArea = 1024 * 1024;
// Shadows and curved bevel lines are drawn through a layer the size of the
// look; past this many pixels (a button tens of thousands of pixels wide) the
// layer alone would take gigabytes, so such looks go without a shadow and get
// straight bevel lines.
constexpr qint64 kLayerArea = qint64(4096) * 4096;

bool layerFits(const QSizeF& pixels)
{
    return pixels.width() * pixels.height() <= double(kLayerArea);
}

// An SVG document takes the whole pixmap for any part of it that is drawn, so
// for vector devices each of the nine parts is cut out before it is drawn.
void drawNineParts(QPainter* painter, const QRect& target, const QMargins& m, const QPixmap& pixmap)
{
    const QSize source = pixmap.size();
    const std::array sx{0, m.left(), source.width() - m.right(), source.width()};
    const std::array sy{0, m.top(), source.height() - m.bottom(), source.height()};
    const std::array tx{target.left(), target.left() + m.left(), target.left() + target.width() - m.right(),
                        target.left() + target.width()};
    const std::array ty{target.top(), target.top() + m.top(), target.top() + target.height() - m.bottom(),
                        target.top() + target.height()};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const QRect from(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            const QRect to(tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]);
            if (!from.isEmpty() && !to.isEmpty())
                painter->drawPixmap(to, pixmap.copy(from));
        }
    }
}
} // namespace

void SheStyle::paintLook(QPainter* painter, const QRect& rect, Kind kind, LookState state) const
{
    // A disabled look derived from an image is the image, faint.
    paintCached(painter, rect, look(kind, state), state == LookState::Disabled && dimmed_[int(kind)] ? 0.5 : 1.0,
                QStringLiteral("%1:%2").arg(int(kind)).arg(int(state)), reachIn(kind, rect));
}

void SheStyle::keep(const QString& key, const QPixmap& picture) const
{
    if (QPixmapCache::insert(key, picture))
        cacheKeys_.insert(key);
    // Sizes come and go as windows are resized: keys the cache has let go are forgotten.
    if (cacheKeys_.size() > keyLimit_) {
        std::erase_if(cacheKeys_, [](const QString& known) {
            QPixmap held;
            return !QPixmapCache::find(known, &held);
        });
        keyLimit_ = std::max(kRememberedKeys, 2 * cacheKeys_.size());
    }
}

void SheStyle::paintCached(QPainter* painter, const QRect& rect, const Look& chosen, qreal faded, const QString& name,
                           const QMargins& reach) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // A vector device (an SVG document) gets the shapes themselves, not a cached picture of them.
    const QPaintEngine* engine = painter->paintEngine();
    const bool vector = engine && engine->type() != QPaintEngine::Raster;
    if (vector || qint64(rect.width()) * rect.height() > kCachedArea) {
        painter->save();
        painter->setOpacity(painter->opacity() * faded * opacityOf(chosen));
        // What a cut reach would cast beyond the rectangle stays inside it, as in a cached picture.
        painter->setClipRect(rect, Qt::IntersectClip);
        drawLook(painter, rect, chosen, reach);
        painter->restore();
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key =
        QStringLiteral("she%1:%2:%3x%4@%5").arg(id_).arg(name).arg(rect.width()).arg(rect.height()).arg(ratio);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        cached = QPixmap(rect.size() * ratio);
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter into(&cached);
        into.setOpacity(faded);
        drawLook(&into, QRect(QPoint(0, 0), rect.size()), chosen, reach);
        into.end();
        keep(key, cached);
    }
    // A look's opacity fades it as one picture, where its parts overlap too, as CSS fades an element.
    if (opacityOf(chosen) < 1) {
        painter->save();
        painter->setOpacity(painter->opacity() * chosen.opacity);
        painter->drawPixmap(rect.topLeft(), cached);
        painter->restore();
        return;
    }
    painter->drawPixmap(rect.topLeft(), cached);
}

void SheStyle::drawLook(QPainter* painter, const QRect& rect, const Look& look, const QMargins& reach) const
{
    if (!look.image.isEmpty()) {
        const QPixmap& image = pixmap(look.image);
        if (!image.isNull()) {
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            const QRect shape = rect.marginsRemoved(reach);
            const QSize source = image.deviceIndependentSize().toSize();
            const QMargins margins = fitMargins(fitMargins(look.imageMargins, source), shape.size());
            const QPaintEngine* engine = painter->paintEngine();
            if (engine && engine->type() != QPaintEngine::Raster)
                drawNineParts(painter, shape, margins, image);
            else
                qDrawBorderPixmap(painter, shape, margins, image);
            painter->restore();
        }
        return;
    }
    const QRect shape = rect.marginsRemoved(reach);
    if (shape.width() <= 0 || shape.height() <= 0)
        return;
    const int border = look.border.isValid() && look.border.alpha() > 0 && look.borderStyle != BorderStyle::None
                           ? std::min(look.borderWidth, std::min(shape.width(), shape.height()) / 2)
                           : 0;
    const Corners radius = fittedRadii(look.radius, QSizeF(shape.size()));
    const bool round = std::any_of(radius.begin(), radius.end(), [](double r) { return r > 0; });
    const QRectF outer(shape);
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const Corners innerRadius = grown(radius, -border);
    const QPainterPath outerPath = roundedPath(outer, radius);
    const QPainterPath innerPath = roundedPath(inner, innerRadius);

    painter->save();
    // The first shadow lies on top, as in CSS.
    for (auto shadow = look.boxShadow.rbegin(); shadow != look.boxShadow.rend(); ++shadow)
        if (!shadow->inset)
            drawShadow(painter, rect, radius, *shadow, grown(radius, shadow->spread), outer);
    painter->setRenderHint(QPainter::Antialiasing, round);
    painter->setPen(Qt::NoPen);
    if (look.fill.type != Fill::Type::None && !look.fill.stops.empty())
        painter->fillPath(border > 0 && !look.fillUnderBorder ? innerPath : outerPath, fillBrush(look.fill, outer));
    for (auto shadow = look.boxShadow.rbegin(); shadow != look.boxShadow.rend(); ++shadow)
        if (shadow->inset)
            drawShadow(painter, rect, border > 0 ? innerRadius : radius, *shadow,
                       grown(border > 0 ? innerRadius : radius, -shadow->spread), border > 0 ? inner : outer);
    if (border > 0 && look.borderStyle == BorderStyle::Solid) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addPath(outerPath);
        ring.addPath(innerPath);
        painter->fillPath(ring, look.border);
    } else if (border > 0) {
        // Dashes and dots run along the middle of the border.
        const bool dotted = look.borderStyle == BorderStyle::Dotted;
        QPen pen(look.border, border, Qt::CustomDashLine, dotted ? Qt::RoundCap : Qt::FlatCap);
        pen.setDashPattern(dotted ? QList<qreal>{0, 2} : QList<qreal>{3, 3});
        painter->setRenderHint(QPainter::Antialiasing);
        painter->strokePath(roundedPath(outer.adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0),
                                        grown(radius, -border / 2.0)),
                            pen);
    }
    // One-pixel lines just inside the border: light above and left, dark below
    // and right, for raised and sunken looks. Round corners take them round.
    const QRect lines = shape.adjusted(border, border, -border, -border);
    const int bend = int(innerRadius[0]);
    const bool uniform =
        innerRadius[0] == innerRadius[1] && innerRadius[1] == innerRadius[2] && innerRadius[2] == innerRadius[3];
    painter->setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if ((bend == 0 && uniform) || !layerFits(QSizeF(lines.size()) * ratio)) {
        if (look.highlight.isValid() && lines.width() > 0 && lines.height() > 0) {
            painter->fillRect(QRect(lines.left(), lines.top(), lines.width(), 1), look.highlight);
            painter->fillRect(QRect(lines.left(), lines.top(), 1, lines.height()), look.highlight);
        }
        if (look.shadow.isValid() && lines.width() > 0 && lines.height() > 0) {
            painter->fillRect(QRect(lines.left(), lines.bottom(), lines.width(), 1), look.shadow);
            painter->fillRect(QRect(lines.right(), lines.top(), 1, lines.height()), look.shadow);
        }
    } else if (!lines.isEmpty()) {
        drawBevelLine(painter, innerPath, QRectF(lines), look.highlight, true);
        drawBevelLine(painter, innerPath, QRectF(lines), look.shadow, false);
    }
    if (look.outline.width > 0 && look.outline.colour.isValid() && look.outline.colour.alpha() > 0) {
        const double near = look.outlineOffset;
        const double far = near + look.outline.width;
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addPath(roundedPath(outer.adjusted(-far, -far, far, far), grown(radius, far)));
        ring.addPath(roundedPath(outer.adjusted(-near, -near, near, near), grown(radius, near)));
        painter->setRenderHint(QPainter::Antialiasing, round || far != std::round(far) || near != std::round(near));
        painter->fillPath(ring, look.outline.colour);
    }
    painter->restore();
}

void SheStyle::drawBevelLine(QPainter* painter, const QPainterPath& inside, const QRectF& lines, const QColor& colour,
                             bool upperLeft) const
{
    if (!colour.isValid())
        return;
    // A one-pixel band just inside the shape's edge, kept to the upper-left or
    // lower-right half of it: the band follows the corners' curves. It is cut
    // at each far corner along its 45-degree line and along the middle between
    // them, so that the corners look alike at any length of the sides.
    const double m = std::min(lines.width(), lines.height()) / 2;
    const double l = lines.left() - 2;
    const double t = lines.top() - 2;
    const double r = lines.right() + 2;
    const double b = lines.bottom() + 2;
    QPolygonF other;
    if (upperLeft)
        other << QPointF(r, t) << QPointF(r, b) << QPointF(l, b) << QPointF(lines.left() + m, lines.bottom() - m)
              << QPointF(lines.right() - m, lines.top() + m);
    else
        other << QPointF(l, b) << QPointF(l, t) << QPointF(r, t) << QPointF(lines.right() - m, lines.top() + m)
              << QPointF(lines.left() + m, lines.bottom() - m);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect area = lines.toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage layer((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    QPainter into(&layer);
    into.setRenderHint(QPainter::Antialiasing);
    into.scale(ratio, ratio);
    into.translate(-QPointF(area.topLeft()));
    into.fillPath(inside, colour);
    into.setCompositionMode(QPainter::CompositionMode_Clear);
    into.fillPath(inside.translated(upperLeft ? 1 : -1, upperLeft ? 1 : -1), Qt::black);
    QPainterPath otherPath;
    otherPath.addPolygon(other);
    into.fillPath(otherPath, Qt::black);
    into.end();
    layer.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(area.topLeft()), layer);
}

void SheStyle::drawShadow(QPainter* painter, const QRect& rect, const Corners& shapeRadius, const Shadow& shadow,
                          const Corners& radius, const QRectF& box) const
{
    if (!shadow.colour.isValid() || shadow.colour.alpha() == 0)
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int pad = shadowPadding(shadow, ratio);
    if (!layerFits(QSizeF(rect.size()) * ratio + QSizeF(2 * pad, 2 * pad)))
        return;
    const ShadowLayer full{rect, box, shapeRadius, radius, shadow, ratio};
    const std::array<LayerCut, 2> cuts = shadowCuts(full);
    QImage layer;
    if (cuts[0].shorter == 0 && cuts[1].shorter == 0) {
        layer = drawShadowLayer(full);
    } else {
        // The layer of the shortest rectangle with these corners is drawn once
        // and kept: buttons of every other length stretch it between them.
        const ShadowLayer part = shortened(full, cuts);
        const QString key = shadowKey(part);
        QPixmap kept;
        QImage drawn;
        if (QPixmapCache::find(key, &kept)) {
            drawn = kept.toImage();
        } else {
            drawn = drawShadowLayer(part);
            if (!drawn.isNull())
                keep(key, QPixmap::fromImage(drawn, Qt::NoFormatConversion));
        }
        layer = stretchedLayer(drawn, cuts);
    }
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(rect.topLeft()) - QPointF(pad, pad) / ratio, layer);
}

QString SheStyle::shadowKey(const ShadowLayer& layer) const
{
    const Shadow& shadow = layer.shadow;
    const QRgba64 colour = shadow.colour.rgba64();
    const std::array values{double(layer.rect.x()),
                            double(layer.rect.y()),
                            double(layer.rect.width()),
                            double(layer.rect.height()),
                            layer.box.x(),
                            layer.box.y(),
                            layer.box.width(),
                            layer.box.height(),
                            layer.shapeRadius[0],
                            layer.shapeRadius[1],
                            layer.shapeRadius[2],
                            layer.shapeRadius[3],
                            layer.castRadius[0],
                            layer.castRadius[1],
                            layer.castRadius[2],
                            layer.castRadius[3],
                            shadow.inset ? 1.0 : 0.0,
                            shadow.x,
                            shadow.y,
                            shadow.blur,
                            shadow.spread,
                            double(colour.red()),
                            double(colour.green()),
                            double(colour.blue()),
                            double(colour.alpha()),
                            layer.ratio};
    const QByteArray bytes(reinterpret_cast<const char*>(values.data()), qsizetype(sizeof(values)));
    return QStringLiteral("she%1:shadow:").arg(id_) + QString::fromLatin1(bytes.toBase64());
}

void SheStyle::drawFocusFallback(QPainter* painter, const QRect& shape, Kind kind, const Look& on) const
{
    if (ownFocus_[int(kind)])
        return;
    // A ring along the shape's edge, over its border and round its corners, in
    // a colour that stands out from the fill as any sign of the focus must: the
    // accent where it does, else black or white. Where that colour would not
    // stand out as much from the border, the ring lies just inside the border.
    const QColor colour =
        visibleOn(fillUnder(on), {colourOf(look(Kind::Selection, LookState::Normal)), on.text}, kFocusContrast);
    const bool bordered = on.border.isValid() && on.border.alpha() > 0 && on.borderStyle != BorderStyle::None;
    const int inset = bordered && contrastRatio(colour, on.border) < kFocusContrast ? on.borderWidth : 0;
    const QRectF outer = QRectF(shape).adjusted(inset, inset, -inset, -inset);
    if (outer.width() < 2 * kFocusRingWidth + 2 || outer.height() < 2 * kFocusRingWidth + 2)
        return;
    const Corners radius = grown(fittedRadii(on.radius, QSizeF(shape.size())), -inset);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addPath(roundedPath(outer, radius));
    ring.addPath(roundedPath(outer.adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth),
                             grown(radius, -kFocusRingWidth)));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius != Corners{});
    painter->fillPath(ring, colour);
    painter->restore();
}

void SheStyle::drawFocusLine(QPainter* painter, const QRect& rect, const QColor& behind) const
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter->save();
    painter->setPen(QPen(visibleOn(behind, {look(Kind::Label, LookState::Normal).text}, 3.0), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void SheStyle::drawRing(QPainter* painter, const QRect& rect, const Look& on) const
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const Corners radius = fittedRadii(on.radius, QSizeF(rect.size()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius != Corners{});
    // It stands out from the border it covers as any sign of the focus must.
    const QColor under = on.border.isValid() ? on.border : fillUnder(on);
    painter->setPen(
        QPen(visibleOn(under,
                       {colourOf(look(Kind::Selection, LookState::Normal)), look(Kind::Label, LookState::Normal).text},
                       kFocusContrast),
             std::max(1, on.borderWidth)));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = std::max(1, on.borderWidth) / 2.0;
    const QRectF ring = QRectF(rect).adjusted(inset, inset, -inset, -inset);
    if (radius[0] == radius[1] && radius[1] == radius[2] && radius[2] == radius[3])
        painter->drawRoundedRect(ring, radius[0], radius[0]);
    else
        painter->drawPath(roundedPath(ring, radius));
    painter->restore();
}

QColor SheStyle::ringColour(const QColor& under) const
{
    return visibleOn(
        under, {colourOf(look(Kind::Selection, LookState::Normal)), look(Kind::Label, LookState::Normal).text}, 1.8);
}

} // namespace she
