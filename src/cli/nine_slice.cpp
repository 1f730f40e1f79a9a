#include "cli/nine_slice.h"

#include <QFontInfo>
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
    room = std::max(room, 0);
    const int total = first + second;
    if (total <= room || total == 0)
        return;
    first = first * room / total;
    second = room - first;
}

// Margins for a widget that stretches the picture keep a pixel between them
// each way: one that finds no middle draws a hole across the picture.
constexpr int kMiddle = 1;

QMargins fitted(QMargins margins, const QSize& room, int middle = kMiddle)
{
    int left = margins.left();
    int right = margins.right();
    int top = margins.top();
    int bottom = margins.bottom();
    shrinkPair(left, right, room.width() - middle);
    shrinkPair(top, bottom, room.height() - middle);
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

// A gradient whose colour jumps between two close stops: stretched, the jump
// is spread over the stretched pixels and moves off the place the style gives it.
QString hardStepOf(const she::Fill& fill)
{
    if (fill.type != she::Fill::Type::Vertical && fill.type != she::Fill::Type::Horizontal)
        return {};
    constexpr double kClose = 0.05;
    constexpr int kJump = 24;
    for (std::size_t i = 1; i < fill.stops.size(); ++i) {
        const auto& [from, a] = fill.stops[i - 1];
        const auto& [to, b] = fill.stops[i];
        const int jump = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                   std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
        if (to - from < kClose && jump > kJump)
            return QStringLiteral("the fill's gradient breaks sharply at %1% of the %2; stretched that way, the "
                                  "break blurs and moves")
                .arg(std::lround(to * 100))
                .arg(fill.type == she::Fill::Type::Vertical ? QStringLiteral("height") : QStringLiteral("width"));
    }
    return {};
}

// The room the engine keeps its caption in: inside what the shape casts around
// it, the border and the style's padding; a style without padding keeps it
// inside the bevel lines, two pixels more, and clear of the corners' curve at
// the sides.
QMargins paddingOf(const she::Look& look, const QMargins& reach, const QSize& size)
{
    const bool bordered =
        look.border.isValid() && look.border.alpha() > 0 && look.borderStyle != she::BorderStyle::None;
    const int border = bordered ? look.borderWidth : 0;
    if (look.padding) {
        const QMarginsF& p = *look.padding;
        return fitted(reach + QMargins(border + int(std::lround(p.left())), border + int(std::lround(p.top())),
                                       border + int(std::lround(p.right())), border + int(std::lround(p.bottom()))),
                      size);
    }
    const she::Corners r = she::fittedRadii(look.radius, QSizeF(size.shrunkBy(reach)));
    const int across = border + (look.highlight.isValid() || look.shadow.isValid() ? 1 : 0) + 2;
    const int left = std::max(across, int(std::ceil(std::max(r[0], r[3]))));
    const int right = std::max(across, int(std::ceil(std::max(r[1], r[2]))));
    return fitted(reach + QMargins(left, across, right, across), size);
}

QString colourText(const QColor& colour)
{
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb);
    // #rrggbbaa, the order style sheets read.
    return colour.name(QColor::HexRgb) + QStringLiteral("%1").arg(colour.alpha(), 2, 16, QLatin1Char('0'));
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
            return {
                fitted(fitted(resolved.imageMargins, image->second.size(), 0), size), SliceSource::ImageMargins, {}};
    }
    const QMargins reach = she::kindReach(model, she::Kind::Button);
    QMargins margins = drawnMargins(resolved, reach, size);
    // The rings the engine draws where the style gives no look of its own lie
    // along the edge, inside the shape: the margins keep them whole.
    const bool bordered =
        resolved.border.isValid() && resolved.border.alpha() > 0 && resolved.borderStyle != she::BorderStyle::None;
    const int border = bordered ? resolved.borderWidth : 0;
    // A ring bends round the corners inside as far as their curve reaches.
    const she::Corners radius = she::fittedRadii(resolved.radius, QSizeF(size.shrunkBy(reach)));
    const int corner = int(std::ceil(*std::max_element(radius.begin(), radius.end())));
    int ring = 0;
    // The focus ring lies over the border or, where it would not show there, just inside it.
    if (look == ButtonLook::Focused && !she::givesState(model, she::Kind::Button, she::LookState::Focus))
        ring = std::max(border, corner) + she::kFocusRingWidth;
    if (look == ButtonLook::Default && !she::givesState(model, she::Kind::Button, she::LookState::Default))
        ring = std::max({1, border, corner}) + she::kDefaultRingWidth;
    const QMargins least = reach + QMargins(ring, ring, ring, ring);
    margins = fitted({std::max(margins.left(), least.left()), std::max(margins.top(), least.top()),
                      std::max(margins.right(), least.right()), std::max(margins.bottom(), least.bottom())},
                     size);
    return {margins, SliceSource::BorderAndRadius, hardStepOf(resolved.fill)};
}

NineSlice nineSliceOf(const she::StyleModel& model, const std::vector<ButtonLook>& looks, const QSize& size)
{
    NineSlice all{{}, SliceSource::ImageMargins, {}};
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
        if (all.stretchFault.isEmpty())
            all.stretchFault = one.stretchFault;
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

QMargins paddedMargins(const QMargins& margins, int pad, const QSize& size)
{
    return fitted(margins + QMargins(pad, pad, pad, pad), size);
}

Caption captionOf(const she::StyleModel& model, const std::vector<ButtonLook>& looks, const QSize& size,
                  const QFont& font)
{
    const QFontInfo info(font);
    Caption caption{info.family(), info.pixelSize(), font.weight(), {}};
    for (const ButtonLook look : looks) {
        const she::Look resolved = she::resolveLook(model, she::Kind::Button, lookStateOf(look));
        caption.looks.push_back({look, resolved.text, resolved.textOffset,
                                 paddingOf(resolved, she::kindReach(model, she::Kind::Button), size)});
    }
    return caption;
}

QByteArray nineSliceJson(const NineSlice& slice, const std::vector<ButtonLook>& looks, const QSize& size,
                         const std::vector<SlicedPicture>& pictures, const Caption& caption)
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
        entry.insert(QStringLiteral("width"), picture.sheet.width());
        entry.insert(QStringLiteral("height"), picture.sheet.height());
        entry.insert(QStringLiteral("frameHeight"), pixels.height());
        if (picture.frameStep > 0)
            entry.insert(QStringLiteral("frameStep"), picture.frameStep);
        scales.append(entry);
    }
    QJsonArray captions;
    for (const CaptionLook& look : caption.looks)
        captions.append(QJsonObject{
            {QStringLiteral("look"), QLatin1String(lookRow(look.look).name)},
            {QStringLiteral("colour"), colourText(look.colour)},
            {QStringLiteral("face"), caption.face},
            {QStringLiteral("size"), caption.size},
            {QStringLiteral("weight"), caption.weight},
            {QStringLiteral("offset"), QJsonArray{look.offset.x(), look.offset.y()}},
            {QStringLiteral("padding"), marginsObject(look.padding)},
        });
    QJsonObject root{
        {QStringLiteral("looks"), lookNames},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("source"), slice.source == SliceSource::ImageMargins ? QStringLiteral("image-margins")
                                                                             : QStringLiteral("border-and-radius")},
        {QStringLiteral("stretches"), slice.stretchFault.isEmpty()},
        {QStringLiteral("scales"), scales},
        {QStringLiteral("captions"), captions},
    };
    if (!slice.stretchFault.isEmpty())
        root.insert(QStringLiteral("stretchFault"), slice.stretchFault);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
