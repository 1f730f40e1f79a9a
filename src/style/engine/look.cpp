// Drawing one look into a rectangle: image, fill, border and bevel lines.

#include "paint.h"
#include "style.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

namespace she {

namespace {
// Looks larger than this are drawn directly rather than cached.
constexpr int kCachedArea = 1024 * 1024;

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
                QStringLiteral("%1:%2").arg(int(kind)).arg(int(state)));
}

void SheStyle::paintCached(QPainter* painter, const QRect& rect, const Look& chosen, qreal opacity,
                           const QString& name) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // A vector device (an SVG document) gets the shapes themselves, not a cached picture of them.
    const QPaintEngine* engine = painter->paintEngine();
    const bool vector = engine && engine->type() != QPaintEngine::Raster;
    if (vector || qint64(rect.width()) * rect.height() > kCachedArea) {
        painter->save();
        painter->setOpacity(painter->opacity() * opacity);
        drawLook(painter, rect, chosen);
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
        into.setOpacity(opacity);
        drawLook(&into, QRect(QPoint(0, 0), rect.size()), chosen);
        into.end();
        if (QPixmapCache::insert(key, cached))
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
    painter->drawPixmap(rect.topLeft(), cached);
}

void SheStyle::drawLook(QPainter* painter, const QRect& rect, const Look& look) const
{
    if (!look.image.isEmpty()) {
        const QPixmap& image = pixmap(look.image);
        if (!image.isNull()) {
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize source = image.deviceIndependentSize().toSize();
            const QMargins margins = fitMargins(fitMargins(look.imageMargins, source), rect.size());
            const QPaintEngine* engine = painter->paintEngine();
            if (engine && engine->type() != QPaintEngine::Raster)
                drawNineParts(painter, rect, margins, image);
            else
                qDrawBorderPixmap(painter, rect, margins, image);
            painter->restore();
        }
        return;
    }
    const int border = look.border.isValid() && look.border.alpha() > 0
                           ? std::min(look.borderWidth, std::min(rect.width(), rect.height()) / 2)
                           : 0;
    const qreal radius = std::min<qreal>(look.radius, std::min(rect.width(), rect.height()) / 2.0);
    const QRectF outer(rect);
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const qreal innerRadius = std::max<qreal>(0, radius - border);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(Qt::NoPen);
    if (look.fill.type != Fill::Type::None && !look.fill.stops.empty()) {
        QPainterPath inside;
        inside.addRoundedRect(border > 0 ? inner : outer, innerRadius, innerRadius);
        painter->fillPath(inside, fillBrush(look.fill, outer));
    }
    if (border > 0) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(outer, radius, radius);
        ring.addRoundedRect(inner, innerRadius, innerRadius);
        painter->fillPath(ring, look.border);
    }
    // One-pixel lines just inside the border: light above and left, dark below
    // and right, for raised and sunken looks.
    const QRect lines = rect.adjusted(border, border, -border, -border);
    const int bend = int(innerRadius);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (look.highlight.isValid() && lines.width() > 2 * bend && lines.height() > 2 * bend) {
        painter->fillRect(QRect(lines.left() + bend, lines.top(), lines.width() - 2 * bend, 1), look.highlight);
        painter->fillRect(QRect(lines.left(), lines.top() + bend, 1, lines.height() - 2 * bend), look.highlight);
    }
    if (look.shadow.isValid() && lines.width() > 2 * bend && lines.height() > 2 * bend) {
        painter->fillRect(QRect(lines.left() + bend, lines.bottom(), lines.width() - 2 * bend, 1), look.shadow);
        painter->fillRect(QRect(lines.right(), lines.top() + bend, 1, lines.height() - 2 * bend), look.shadow);
    }
    painter->restore();
}

void SheStyle::drawFocusFallback(QPainter* painter, const QRect& rect, Kind kind, const QColor& colour) const
{
    if (ownFocus_[int(kind)])
        return;
    painter->save();
    QPen pen(colour, 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(rect.adjusted(3, 3, -4, -4));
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
    const qreal radius = std::min<qreal>(on.radius, std::min(rect.width(), rect.height()) / 2.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    // It stands out from the border it covers as any sign of the focus must.
    const QColor under = on.border.isValid() ? on.border : fillUnder(on);
    painter->setPen(
        QPen(visibleOn(under,
                       {colourOf(look(Kind::Selection, LookState::Normal)), look(Kind::Label, LookState::Normal).text},
                       kFocusContrast),
             std::max(1, on.borderWidth)));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = std::max(1, on.borderWidth) / 2.0;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->restore();
}

QColor SheStyle::ringColour(const QColor& under) const
{
    return visibleOn(
        under, {colourOf(look(Kind::Selection, LookState::Normal)), look(Kind::Label, LookState::Normal).text}, 1.8);
}

} // namespace she
