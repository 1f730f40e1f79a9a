#include "cli/nine_slice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {
she::LookState lookStateOf(ButtonLook look)
{
    return she::stateFromName(QLatin1String(lookRow(look).styleState)).value_or(she::LookState::Normal);
}

// Two opposite margins that together exceed the room shrink in proportion, as
// the painter shrinks an image's margins.
void shrinkPair(int& first, int& second, int room)
{
    const int total = first + second;
    if (total <= room || total == 0)
        return;
    first = first * room / total;
    second = room - first;
}

QMargins fitted(QMargins margins, const QSize& room)
{
    int left = margins.left();
    int right = margins.right();
    int top = margins.top();
    int bottom = margins.bottom();
    shrinkPair(left, right, room.width());
    shrinkPair(top, bottom, room.height());
    return {left, top, right, bottom};
}

// What the painter keeps from each edge: what the shape casts around it, the
// border, the curve of its corners and the one-pixel bevel lines just inside the border.
QMargins drawnMargins(const she::Look& look, const QMargins& reach, const QSize& size)
{
    const QSize shape = size.shrunkBy(reach);
    const int shortSide = std::max(0, std::min(shape.width(), shape.height()));
    const bool bordered =
        look.border.isValid() && look.border.alpha() > 0 && look.borderStyle != she::BorderStyle::None;
    const int border = bordered ? std::min(look.borderWidth, shortSide / 2) : 0;
    const she::Corners r = she::fittedRadii(look.radius, QSizeF(shape));
    const int lines = look.highlight.isValid() || look.shadow.isValid() ? 1 : 0;
    // A bevel line bends with the corner one pixel further in.
    const auto edge = [&](double a, double b) {
        const int corner = int(std::ceil(std::max(a, b)));
        return std::max(corner > 0 ? corner + lines : 0, border + lines);
    };
    return fitted({reach.left() + edge(r[0], r[3]), reach.top() + edge(r[0], r[1]), reach.right() + edge(r[1], r[2]),
                   reach.bottom() + edge(r[2], r[3])},
                  size);
}

QJsonObject marginsObject(const QMargins& m)
{
    return {{QStringLiteral("left"), m.left()},
            {QStringLiteral("top"), m.top()},
            {QStringLiteral("right"), m.right()},
            {QStringLiteral("bottom"), m.bottom()}};
}
} // namespace

NineSlice nineSliceOf(const she::StyleModel& model, ButtonLook look, const QSize& size)
{
    const she::Look resolved = she::resolveLook(model, she::Kind::Button, lookStateOf(look));
    if (!resolved.image.isEmpty()) {
        const auto image = model.images.find(resolved.image);
        if (image != model.images.end() && !image->second.isNull())
            return {fitted(fitted(resolved.imageMargins, image->second.size()), size), SliceSource::ImageMargins};
    }
    return {drawnMargins(resolved, she::kindReach(model, she::Kind::Button), size), SliceSource::BorderAndRadius};
}

NineSlice nineSliceOf(const she::StyleModel& model, const std::vector<ButtonLook>& looks, const QSize& size)
{
    NineSlice all{{}, SliceSource::ImageMargins};
    bool first = true;
    for (const ButtonLook look : looks) {
        const NineSlice one = nineSliceOf(model, look, size);
        all.margins = first ? one.margins
                            : QMargins(std::max(all.margins.left(), one.margins.left()),
                                       std::max(all.margins.top(), one.margins.top()),
                                       std::max(all.margins.right(), one.margins.right()),
                                       std::max(all.margins.bottom(), one.margins.bottom()));
        if (one.source == SliceSource::BorderAndRadius)
            all.source = SliceSource::BorderAndRadius;
        first = false;
    }
    // Each look's margins fit; the widest of each side together may not.
    all.margins = fitted(all.margins, size);
    return all;
}

QMargins scaledMargins(const QMargins& margins, qreal scale, const QSize& size)
{
    const QSize pixels = (QSizeF(size) * scale).toSize();
    auto up = [scale](int value) { return int(std::ceil(value * scale - 1e-9)); };
    return fitted({up(margins.left()), up(margins.top()), up(margins.right()), up(margins.bottom())}, pixels);
}

QByteArray nineSliceJson(const NineSlice& slice, const std::vector<ButtonLook>& looks, const QSize& size,
                         const std::vector<SlicedPicture>& pictures)
{
    QJsonArray lookNames;
    for (const ButtonLook look : looks)
        lookNames.append(QLatin1String(lookRow(look).name));
    QJsonArray scales;
    for (const SlicedPicture& picture : pictures) {
        const QSize pixels = (QSizeF(size) * picture.scale).toSize();
        QJsonObject entry = marginsObject(scaledMargins(slice.margins, picture.scale, size));
        entry.insert(QStringLiteral("scale"), picture.scale);
        entry.insert(QStringLiteral("image"), picture.file);
        entry.insert(QStringLiteral("width"), pixels.width());
        entry.insert(QStringLiteral("height"), pixels.height() * int(looks.size() > 1 ? looks.size() : 1));
        entry.insert(QStringLiteral("frameHeight"), pixels.height());
        scales.append(entry);
    }
    const QJsonObject root{
        {QStringLiteral("looks"), lookNames},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("source"), slice.source == SliceSource::ImageMargins ? QStringLiteral("image-margins")
                                                                             : QStringLiteral("border-and-radius")},
        {QStringLiteral("scales"), scales},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
