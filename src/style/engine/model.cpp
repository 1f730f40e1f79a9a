#include "style/engine/model.h"

#include <cmath>
#include <type_traits>

namespace she {

namespace {
struct KindInfo {
    Kind kind;
    const char* name;
    std::optional<Kind> parent;
};

// clang-format off
constexpr std::array<KindInfo, kKindCount> kKinds{{
    {Kind::Base, "base", std::nullopt},
    {Kind::Window, "window", Kind::Base},
    {Kind::Button, "button", Kind::Base},
    {Kind::Combo, "combo", Kind::Button},
    {Kind::Edit, "edit", Kind::Base},
    {Kind::Groove, "groove", Kind::Base},
    {Kind::Handle, "handle", Kind::Button},
    {Kind::Check, "check", Kind::Edit},
    {Kind::Checked, "checked", Kind::Check},
    {Kind::Group, "group", Kind::Base},
    {Kind::GroupTitle, "group-title", Kind::Label},
    {Kind::Label, "label", Kind::Window},
    {Kind::List, "list", Kind::Edit},
    {Kind::Selection, "selection", Kind::Base},
    {Kind::ScrollBar, "scrollbar", Kind::Groove},
    {Kind::ScrollHandle, "scrollbar-handle", Kind::Handle},
}};
// clang-format on

constexpr std::array<const char*, kLookStateCount> kStates{
    "normal", "hover", "pressed", "disabled", "focus", "checked", "checked:hover", "checked:pressed", "default"};

bool walk(const StyleModel& model, SectionName at, std::vector<SectionName>& chain, int& budget)
{
    if (--budget < 0)
        return false;
    const auto has = [&](Kind kind, LookState state) { return model.sections.count({kind, state}) > 0; };
    const std::optional<Kind> parent = kindParent(at.kind);
    if (at.state != LookState::Normal) {
        if (has(at.kind, at.state)) {
            chain.push_back(at);
            const Section& section = model.sections.at(at);
            return walk(model, section.inherits.value_or(SectionName{at.kind, LookState::Normal}), chain, budget);
        }
        // A state the kind leaves out looks like the look that state stands in
        // for (the kind's normal look for most); a kind the file leaves out
        // looks like its parent kind in the same state.
        bool along = false;
        for (LookState s = stateFallback(at.state); s != LookState::Normal && !along; s = stateFallback(s))
            along = has(at.kind, s);
        if (along || has(at.kind, LookState::Normal) || !parent) {
            const LookState instead = stateFallback(at.state);
            // Passing from one state to another within a kind is no further
            // section: it takes nothing from the budget.
            if (instead != LookState::Normal)
                ++budget;
            return walk(model, {at.kind, instead}, chain, budget);
        }
        return walk(model, {*parent, at.state}, chain, budget);
    }
    if (has(at.kind, LookState::Normal)) {
        chain.push_back(at);
        const Section& section = model.sections.at(at);
        if (section.inherits)
            return walk(model, *section.inherits, chain, budget);
    }
    return parent ? walk(model, {*parent, LookState::Normal}, chain, budget) : true;
}

constexpr KindSet kTextKinds = kindBit(Kind::Base) | kindBit(Kind::Window) | kindBit(Kind::Button) |
                               kindBit(Kind::Combo) | kindBit(Kind::Edit) | kindBit(Kind::Check) |
                               kindBit(Kind::Checked) | kindBit(Kind::GroupTitle) | kindBit(Kind::Label) |
                               kindBit(Kind::List) | kindBit(Kind::Selection) | kindBit(Kind::ScrollHandle);
// Kinds drawn as a shape of their own (all but the window, the texts and the list).
constexpr KindSet kShapeKinds =
    kAllKinds & ~(kindBit(Kind::Window) | kindBit(Kind::Label) | kindBit(Kind::GroupTitle) | kindBit(Kind::List));
constexpr KindSet kFillKinds = kShapeKinds | kindBit(Kind::Window) | kindBit(Kind::List);
// The list's frame is drawn as a shape, but holds no text of its own to move or mark.
constexpr KindSet kFrameKinds = kShapeKinds | kindBit(Kind::List);
// An unticked box draws no tick.
constexpr KindSet kMarkKinds = kShapeKinds & ~kindBit(Kind::Check);
// The kinds whose caption the painter sets itself: face, spacing, room around it.
constexpr KindSet kCaptionKinds = kindBit(Kind::Base) | kindBit(Kind::Button);

using K = LookKeys;
// clang-format off
const std::vector<KeyRow> kKeys{
    {"fill",           ValueType::Fill,         0, 0,                "#f0f0f0", kFillKinds,  &K::fill},
    {"border",         ValueType::ColourOrNone, 0, 0,                "#8c8c8c", kFrameKinds, &K::border},
    {"border-width",   ValueType::Number,       0, kMaxBorderWidth,  "1",       kFrameKinds, &K::borderWidth},
    {"border-style",   ValueType::Choice,       0, 0,                "solid",   kFrameKinds, &K::borderStyle, "solid|dashed|dotted|none"},
    {"background-clip", ValueType::Choice,      0, 0,                "padding-box", kFrameKinds, &K::backgroundClip, "padding-box|border-box"},
    {"radius",         ValueType::Corners,      0, kMaxRadius,       "0",       kFrameKinds, &K::radius},
    {"box-shadow",     ValueType::BoxShadow,    0, 0,                "none",    kFrameKinds, &K::boxShadow},
    {"outline",        ValueType::Outline,      0, 0,                "none",    kFrameKinds, &K::outline},
    {"outline-offset", ValueType::Length,       -kMaxLength, kMaxLength, "0",   kFrameKinds, &K::outlineOffset},
    {"opacity",        ValueType::Fraction,     0, 1,                "1",       kFillKinds,  &K::opacity},
    {"text",           ValueType::Colour,       0, 0,                nullptr,   kTextKinds,  &K::text},
    {"text-offset",    ValueType::Offset,       -kMaxTextOffset, kMaxTextOffset, "0", kShapeKinds, &K::textOffset},
    {"font",           ValueType::Font,         0, 0,                nullptr,   kCaptionKinds, &K::font},
    {"letter-spacing", ValueType::Length,       -kMaxLength, kMaxLength, "0",   kCaptionKinds, &K::letterSpacing},
    {"text-transform", ValueType::Choice,       0, 0,                "none",    kCaptionKinds, &K::textTransform, "none|uppercase"},
    {"text-shadow",    ValueType::TextShadow,   0, 0,                "none",    kCaptionKinds, &K::textShadow},
    {"padding",        ValueType::Box,          0, kMaxLength,       nullptr,   kCaptionKinds, &K::padding},
    {"min-width",      ValueType::Length,       0, kMaxSize,         "0",       kCaptionKinds, &K::minWidth},
    {"min-height",     ValueType::Length,       0, kMaxSize,         "0",       kCaptionKinds, &K::minHeight},
    {"highlight",      ValueType::ColourOrNone, 0, 0,                "none",    kFrameKinds, &K::highlight},
    {"shadow",         ValueType::ColourOrNone, 0, 0,                "none",    kFrameKinds, &K::shadow},
    {"mark",           ValueType::Colour,       0, 0,                nullptr,   kMarkKinds,  &K::mark},
    {"image",          ValueType::ImageName,    0, 0,                "none",    kFrameKinds, &K::image},
    {"image-margins",  ValueType::Margins,      0, kMaxImageMargin,  "0",       kFrameKinds, &K::imageMargins},
    {"inherits",       ValueType::SectionName,  0, 0,                nullptr,   kAllKinds,   std::monostate()},
};
// clang-format on

double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

const char* kindName(Kind kind)
{
    return kKinds[static_cast<int>(kind)].name;
}
const char* stateName(LookState state)
{
    return kStates[static_cast<int>(state)];
}
LookState stateFallback(LookState state)
{
    switch (state) {
    case LookState::Checked:
        return LookState::Pressed;
    case LookState::CheckedHover:
    case LookState::CheckedPressed:
        return LookState::Checked;
    default:
        return LookState::Normal;
    }
}
bool drawnIn(Kind kind, LookState state)
{
    return state <= LookState::Focus || kind == Kind::Button;
}
std::optional<Kind> kindParent(Kind kind)
{
    return kKinds[static_cast<int>(kind)].parent;
}

const std::vector<KeyRow>& styleKeys()
{
    return kKeys;
}

const KeyRow* findKey(const QString& name)
{
    for (const KeyRow& row : kKeys)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

QString sectionText(SectionName name)
{
    return name.state == LookState::Normal
               ? QLatin1String(kindName(name.kind))
               : QStringLiteral("%1:%2").arg(QLatin1String(kindName(name.kind)), QLatin1String(stateName(name.state)));
}

std::optional<Kind> kindFromName(const QString& name)
{
    for (const KindInfo& info : kKinds)
        if (name == QLatin1String(info.name))
            return info.kind;
    return std::nullopt;
}

std::optional<LookState> stateFromName(const QString& name)
{
    for (int i = 0; i < kLookStateCount; ++i)
        if (name == QLatin1String(kStates[i]))
            return static_cast<LookState>(i);
    return std::nullopt;
}

QColor Fill::mainColour() const
{
    if (stops.empty())
        return {};
    if (stops.size() == 1)
        return stops.front().second;
    // The middle of a gradient is what the eye takes for its colour.
    const QColor& a = stops.front().second;
    const QColor& b = stops.back().second;
    return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2,
                            (a.alphaF() + b.alphaF()) / 2);
}

std::vector<SectionName> walkedSections(const StyleModel& model, Kind kind, LookState state)
{
    std::vector<SectionName> chain;
    int budget = kMaxInheritance;
    walk(model, {kind, state}, chain, budget);
    return chain;
}

std::optional<std::vector<SectionName>> inheritanceChain(const StyleModel& model, Kind kind, LookState state)
{
    std::vector<SectionName> chain;
    int budget = kMaxInheritance;
    if (!walk(model, {kind, state}, chain, budget))
        return std::nullopt;
    return chain;
}

bool givesState(const StyleModel& model, Kind kind, LookState state)
{
    const auto chain = inheritanceChain(model, kind, state);
    return chain &&
           std::any_of(chain->begin(), chain->end(), [state](const SectionName& at) { return at.state == state; });
}

Look resolveLook(const StyleModel& model, Kind kind, LookState state)
{
    LookKeys merged;
    const auto takeAll = [&merged](const LookKeys& keys) {
        for (const KeyRow& row : kKeys)
            std::visit(
                [&](auto field) {
                    if constexpr (!std::is_same_v<decltype(field), std::monostate>)
                        if (!(merged.*field) && keys.*field)
                            merged.*field = keys.*field;
                },
                row.field);
    };
    // Fill and image stand for each other: the nearer section that gives
    // either decides, so a fill of its own hides an image from further up.
    bool fillFirst = false;
    for (const SectionName& name : inheritanceChain(model, kind, state).value_or(std::vector<SectionName>{})) {
        const LookKeys& keys = model.sections.at(name).keys;
        if (!merged.fill && !merged.image && keys.fill && !keys.image)
            fillFirst = true;
        takeAll(keys);
    }
    if (fillFirst)
        merged.image = QString();
    takeAll(defaultKeys());
    Look look;
    look.fill = *merged.fill;
    look.border = *merged.border;
    look.borderWidth = *merged.borderWidth;
    look.radius = *merged.radius;
    look.textOffset = *merged.textOffset;
    look.highlight = *merged.highlight;
    look.shadow = *merged.shadow;
    look.image = *merged.image;
    look.imageMargins = *merged.imageMargins;
    look.boxShadow = *merged.boxShadow;
    look.outline = *merged.outline;
    look.outlineOffset = *merged.outlineOffset;
    look.font = merged.font;
    look.letterSpacing = *merged.letterSpacing;
    look.textShadow = *merged.textShadow;
    look.uppercase = *merged.textTransform == QLatin1String("uppercase");
    look.padding = merged.padding;
    look.minWidth = *merged.minWidth;
    look.minHeight = *merged.minHeight;
    look.opacity = *merged.opacity;
    look.fillUnderBorder = *merged.backgroundClip == QLatin1String("border-box");
    const QString style = *merged.borderStyle;
    look.borderStyle = style == QLatin1String("dashed")   ? BorderStyle::Dashed
                       : style == QLatin1String("dotted") ? BorderStyle::Dotted
                       : style == QLatin1String("none")   ? BorderStyle::None
                                                          : BorderStyle::Solid;
    // A look without a text colour gets black or white, whichever reads on its fill.
    if (merged.text) {
        look.text = *merged.text;
    } else {
        const QColor under = look.fill.mainColour().isValid() ? look.fill.mainColour() : QColor(Qt::white);
        look.text =
            contrastRatio(under, Qt::black) >= contrastRatio(under, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    }
    look.mark = merged.mark.value_or(look.text);
    return look;
}

QMargins lookReach(const Look& look)
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    const auto reach = [&](double x, double y, double beyond) {
        left = std::max(left, beyond - x);
        right = std::max(right, beyond + x);
        top = std::max(top, beyond - y);
        bottom = std::max(bottom, beyond + y);
    };
    for (const Shadow& shadow : look.boxShadow)
        if (!shadow.inset && shadow.colour.isValid() && shadow.colour.alpha() > 0)
            reach(shadow.x, shadow.y, shadow.blur + shadow.spread);
    if (look.outline.width > 0 && look.outline.colour.isValid() && look.outline.colour.alpha() > 0)
        reach(0, 0, look.outlineOffset + look.outline.width);
    const auto whole = [](double side) { return int(std::ceil(std::max(0.0, side) - 1e-9)); };
    return {whole(left), whole(top), whole(right), whole(bottom)};
}

QMargins kindReach(const StyleModel& model, Kind kind)
{
    QMargins reach;
    for (int s = 0; s < kLookStateCount; ++s) {
        const QMargins one = lookReach(resolveLook(model, kind, LookState(s)));
        reach = QMargins(std::max(reach.left(), one.left()), std::max(reach.top(), one.top()),
                         std::max(reach.right(), one.right()), std::max(reach.bottom(), one.bottom()));
    }
    return reach;
}

Corners fittedRadii(const Corners& radius, const QSizeF& size)
{
    Corners fitted;
    for (std::size_t i = 0; i < 4; ++i)
        fitted[i] = std::max(0.0, radius[i]);
    // Each side holds its two corners; where it cannot, every radius shrinks by
    // the same factor, so that the shape keeps its proportions.
    double factor = 1;
    const auto side = [&](double length, double a, double b) {
        if (a + b > length)
            factor = std::min(factor, a + b > 0 ? std::max(0.0, length) / (a + b) : 1.0);
    };
    side(size.width(), fitted[0], fitted[1]);
    side(size.height(), fitted[1], fitted[2]);
    side(size.width(), fitted[2], fitted[3]);
    side(size.height(), fitted[3], fitted[0]);
    for (double& r : fitted)
        r *= factor;
    return fitted;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace she
