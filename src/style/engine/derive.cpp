// Looks a style leaves out, derived from the ones it gives, and text colours
// kept readable on the fill they are drawn on.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <algorithm>
#include <cmath>

namespace she {

namespace {
Look mixedToward(Look look, const QColor& toward, double t)
{
    for (auto& stop : look.fill.stops)
        stop.second = mix(stop.second, toward, t);
    for (QColor* colour : {&look.border, &look.highlight, &look.shadow, &look.mark, &look.text})
        if (colour->isValid())
            *colour = mix(*colour, toward, t);
    return look;
}
} // namespace

QColor readableOn(const QColor& text, const QColor& under, double ratio)
{
    if (!text.isValid() || !under.isValid() || contrastRatio(text, under) >= ratio)
        return text;
    // An enabled text that already meets 4.5 : 1 is the style's choice (Bootstrap's secondary grey on white is
    // 4.69 : 1); the margin above it is for the colours the engine picks and for dimmed texts.
    if (std::abs(ratio - kTextContrast) < 1e-9 && contrastRatio(text, under) >= kTextContrast - kContrastMargin)
        return text;
    // Toward black or white, whichever reads better, until it reads well enough.
    const QColor end =
        contrastRatio(Qt::black, under) >= contrastRatio(Qt::white, under) ? QColor(Qt::black) : QColor(Qt::white);
    // On a fill of middle brightness neither reaches the ratio (white and black on #0d6efd: 4.50 and 4.67):
    // there the style's own colour stays unless the other end reads clearly better.
    if (contrastRatio(end, under) < ratio && contrastRatio(end, under) - contrastRatio(text, under) < 0.2)
        return text;
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = mix(text, end, step / 20.0);
        if (contrastRatio(moved, under) >= ratio)
            return moved;
    }
    return end;
}

// The colour half way along a gradient, where the text of a look stands.
QColor middleOf(const Fill& fill)
{
    const auto& stops = fill.stops;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (stops[i].first >= 0.5) {
            const double span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (0.5 - stops[i - 1].first) / span : 0);
        }
    return stops.empty() ? QColor() : stops.back().second;
}

// The text of a look readable where it stands, with some room where the fill
// varies under it: a gradient, or an image of which only the average is known.
QColor readableOnLook(const QColor& text, const Look& look, const QColor& under, double ratio)
{
    if (!look.image.isEmpty())
        return readableOn(text, under, ratio + 0.5);
    if (look.fill.type == Fill::Type::Vertical || look.fill.type == Fill::Type::Horizontal) {
        const QColor middle = middleOf(look.fill);
        return readableOn(text, middle.alpha() == 255 ? middle : under, ratio + 0.3);
    }
    return readableOn(text, under, ratio);
}

namespace {
// A ring round the shape that the other look does not have: an outline, or an
// outer shadow (Bootstrap's focus ring is a shadow spread 4 pixels out).
bool ringOfItsOwn(const Look& look, const Look& other)
{
    const bool outline = look.outline.width > 0 && look.outline.colour.isValid() && look.outline.colour.alpha() > 0;
    const bool outer = std::any_of(look.boxShadow.begin(), look.boxShadow.end(), [](const Shadow& shadow) {
        return !shadow.inset && shadow.colour.isValid() && shadow.colour.alpha() > 0;
    });
    return (outline && look.outline != other.outline) || (outer && look.boxShadow != other.boxShadow);
}
} // namespace

QColor SheStyle::fillUnder(const Look& of) const
{
    if (!of.image.isEmpty() || (of.fill.type != Fill::Type::None && !of.fill.stops.empty()))
        return colourOf(of);
    return colourOf(look(Kind::Window, LookState::Normal));
}

QColor SheStyle::disabledColour(Kind kind) const
{
    const QColor colour = colourOf(look(kind, LookState::Disabled));
    return dimmed_[int(kind)] && colour.isValid() ? mix(colour, colourOf(look(Kind::Window, LookState::Normal)), 0.5)
                                                  : colour;
}

QColor SheStyle::textGround(const Look& of) const
{
    const auto source = of.image.isEmpty() ? model_.images.end() : model_.images.find(of.image);
    if (source == model_.images.end() || source->second.isNull())
        return of.fill.type == Fill::Type::Vertical || of.fill.type == Fill::Type::Horizontal ? middleOf(of.fill)
                                                                                              : fillUnder(of);
    const QImage& image = source->second;
    const QRect middle = QRect(QPoint(0, 0), image.size()).marginsRemoved(of.imageMargins);
    const QRect part = middle.isEmpty() ? image.rect() : middle;
    // An even average of the part, over the window where it lets the window through.
    const QColor window = colourOf(look(Kind::Window, LookState::Normal));
    double sum[3] = {0, 0, 0};
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QColor shown = mix(window, QColor(pixel.red(), pixel.green(), pixel.blue()), pixel.alphaF());
            sum[0] += shown.red();
            sum[1] += shown.green();
            sum[2] += shown.blue();
        }
    const double count = double(part.width()) * part.height();
    return QColor::fromRgb(int(std::lround(sum[0] / count)), int(std::lround(sum[1] / count)),
                           int(std::lround(sum[2] / count)));
}

void SheStyle::shadeForText(Look& one, double ratio)
{
    const QColor ground = textGround(one);
    // A text the style chose close to the ratio is its choice, as readableOn keeps it.
    if (!one.text.isValid() || !ground.isValid() || contrastRatio(one.text, ground) >= ratio - kContrastMargin)
        return;
    const QColor end =
        contrastRatio(one.text, Qt::black) > contrastRatio(one.text, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    // Where the fill varies under the text, some room above the ratio.
    const bool varies =
        !one.image.isEmpty() || one.fill.type == Fill::Type::Vertical || one.fill.type == Fill::Type::Horizontal;
    const double wanted = varies ? ratio + 0.3 : ratio;
    double t = 0;
    while (t < 1 && contrastRatio(one.text, mix(ground, end, t)) < wanted)
        t = std::min(1.0, t + 0.05);
    for (auto& stop : one.fill.stops) {
        const int alpha = stop.second.alpha();
        stop.second = mix(stop.second, end, t);
        stop.second.setAlpha(alpha);
    }
    const auto source = one.image.isEmpty() ? model_.images.end() : model_.images.find(one.image);
    if (source == model_.images.end())
        return;
    QImage shaded = source->second.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shaded.height(); ++y)
        for (int x = 0; x < shaded.width(); ++x) {
            const QColor pixel = shaded.pixelColor(x, y);
            QColor moved = mix(pixel, end, t);
            moved.setAlpha(pixel.alpha());
            shaded.setPixelColor(x, y, moved);
        }
    // Under a name of its own: other looks may wear the image as it is.
    const QString name = one.image + QStringLiteral("\n%1").arg(int(std::lround(t * 100)));
    model_.images[name] = shaded;
    one.image = name;
}

void SheStyle::deriveLooks()
{
    const QColor window = colourOf(look(Kind::Window, LookState::Normal));
    const QColor accent = colourOf(look(Kind::Selection, LookState::Normal));
    const auto at = [this](Kind kind, LookState state) -> Look& {
        return looks_[std::size_t(kind) * kLookStateCount + std::size_t(state)];
    };
    const auto given = [this](Kind kind, LookState state) {
        const auto chain = inheritanceChain(model_, kind, state);
        for (const SectionName& name : chain.value_or(std::vector<SectionName>{}))
            if (name.state == state)
                return true;
        return false;
    };
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = Kind(k);
        // Disabled differs from enabled even where the style says nothing of it:
        // the enabled look, half way to the window.
        if (!given(kind, LookState::Disabled) || at(kind, LookState::Disabled) == at(kind, LookState::Normal)) {
            at(kind, LookState::Disabled) = mixedToward(at(kind, LookState::Normal), window, 0.5);
            dimmed_[k] = !at(kind, LookState::Normal).image.isEmpty();
        }
    }
    // Scroll bar parts answer the pointer: toward the selection colour.
    for (const auto& [state, t] : {std::pair{LookState::Hover, 0.25}, std::pair{LookState::Pressed, 0.45}}) {
        if (at(Kind::ScrollHandle, state) == at(Kind::ScrollHandle, LookState::Normal)) {
            Look moved = mixedToward(at(Kind::ScrollHandle, LookState::Normal), accent, t);
            moved.text = at(Kind::ScrollHandle, state).text;
            moved.mark = at(Kind::ScrollHandle, state).mark;
            at(Kind::ScrollHandle, state) = moved;
        }
    }
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s) {
            Look& one = at(Kind(k), LookState(s));
            const double ratio = LookState(s) == LookState::Disabled ? kDisabledTextContrast : kTextContrast;
            // A faint image shows the window through it.
            const QColor under =
                LookState(s) == LookState::Disabled && dimmed_[k] ? mix(fillUnder(one), window, 0.5) : fillUnder(one);
            one.text = readableOnLook(one.text, one, under, ratio);
            // A selection is the style's own choice of fill and text, unlike the colours a program gives
            // item views: where no text reads on it, the fill gives way.
            if (Kind(k) == Kind::Selection && LookState(s) != LookState::Disabled)
                shadeForText(one, ratio);
            one.mark = readableOn(one.mark, under, kDisabledTextContrast);
        }
    // A focus look of a style's own must show: where its border hardly differs
    // from the unfocused one, the border is taken further, in its own hue.
    for (int k = 0; k < kKindCount; ++k) {
        Look& focus = at(Kind(k), LookState::Focus);
        const Look& normal = at(Kind(k), LookState::Normal);
        if (!ownFocus_[k] || !focus.border.isValid() || focus.border.alpha() == 0 || ringOfItsOwn(focus, normal))
            continue;
        const bool bordered = normal.border.isValid() && normal.border.alpha() > 0;
        const QColor before = bordered ? normal.border : fillUnder(normal);
        // A wider border also covers some of the fill.
        const double change = std::max(
            {contrastRatio(fillUnder(focus), fillUnder(normal)), contrastRatio(focus.border, before),
             focus.borderWidth > (bordered ? normal.borderWidth : 0) ? contrastRatio(focus.border, fillUnder(normal))
                                                                     : 1.0});
        if (change < kFocusContrast)
            focus.border = readableOn(focus.border, before, kFocusContrast);
    }
    // A checked button keeps its checked look when it is disabled, faded as the others are.
    checkedOff_ = mixedToward(at(Kind::Button, LookState::Checked), window, 0.5);
    checkedOffDimmed_ = !checkedOff_.image.isEmpty();
    const QColor checkedUnder = checkedOffDimmed_ ? mix(fillUnder(checkedOff_), window, 0.5) : fillUnder(checkedOff_);
    checkedOff_.text = readableOnLook(checkedOff_.text, checkedOff_, checkedUnder, kDisabledTextContrast);
    checkedOff_.mark = readableOn(checkedOff_.mark, checkedUnder, kDisabledTextContrast);
    // A disabled text that came out as the enabled one is dimmed a little, unless the whole look fades.
    for (int k = 0; k < kKindCount; ++k) {
        Look& off = at(Kind(k), LookState::Disabled);
        const Look& on = at(Kind(k), LookState::Normal);
        if (off.text == on.text && off.opacity >= on.opacity)
            off.text = readableOn(mix(on.text, fillUnder(off), 0.3), fillUnder(off), kDisabledTextContrast);
    }
}

} // namespace she
