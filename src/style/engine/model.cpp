#include "model.h"

#include <cmath>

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

constexpr std::array<const char*, kLookStateCount> kStates{"normal", "hover", "pressed", "disabled", "focus"};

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
        // A state the kind leaves out looks like the kind's normal look; a kind
        // the file leaves out looks like its parent kind in the same state.
        if (has(at.kind, LookState::Normal) || !parent)
            return walk(model, {at.kind, LookState::Normal}, chain, budget);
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
std::optional<Kind> kindParent(Kind kind)
{
    return kKinds[static_cast<int>(kind)].parent;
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

std::optional<std::vector<SectionName>> inheritanceChain(const StyleModel& model, Kind kind, LookState state)
{
    std::vector<SectionName> chain;
    int budget = kMaxInheritance;
    if (!walk(model, {kind, state}, chain, budget))
        return std::nullopt;
    return chain;
}

Look resolveLook(const StyleModel& model, Kind kind, LookState state)
{
    LookKeys merged;
    const auto take = [](auto& into, const auto& from) {
        if (!into && from)
            into = from;
    };
    // Fill and image stand for each other: the nearer section that gives
    // either decides, so a fill of its own hides an image from further up.
    bool fillFirst = false;
    for (const SectionName& name : inheritanceChain(model, kind, state).value_or(std::vector<SectionName>{})) {
        const LookKeys& keys = model.sections.at(name).keys;
        if (!merged.fill && !merged.image && keys.fill && !keys.image)
            fillFirst = true;
        take(merged.fill, keys.fill);
        take(merged.border, keys.border);
        take(merged.borderWidth, keys.borderWidth);
        take(merged.radius, keys.radius);
        take(merged.text, keys.text);
        take(merged.textOffset, keys.textOffset);
        take(merged.highlight, keys.highlight);
        take(merged.shadow, keys.shadow);
        take(merged.mark, keys.mark);
        take(merged.image, keys.image);
        take(merged.imageMargins, keys.imageMargins);
    }
    Look look;
    look.fill = merged.fill.value_or(Fill{Fill::Type::Solid, {{0.0, QColor(0xf0, 0xf0, 0xf0)}}});
    look.border = merged.border.value_or(QColor(0x8c, 0x8c, 0x8c));
    look.borderWidth = merged.borderWidth.value_or(1);
    look.radius = merged.radius.value_or(0);
    look.textOffset = merged.textOffset.value_or(QPoint());
    look.highlight = merged.highlight.value_or(QColor());
    look.shadow = merged.shadow.value_or(QColor());
    look.image = fillFirst ? QString() : merged.image.value_or(QString());
    look.imageMargins = merged.imageMargins.value_or(QMargins());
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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace she
