#include "style/engine/checker.h"

#include <set>

namespace she {

namespace {

// The kinds that show a text on their own fill, and the states a person reads
// them in (a disabled text is meant to recede).
constexpr std::array kTextKinds{Kind::Button,     Kind::Combo, Kind::Edit,     Kind::Label,
                                Kind::GroupTitle, Kind::List,  Kind::Selection};
constexpr std::array kReadStates{LookState::Normal,         LookState::Hover,   LookState::Pressed,
                                 LookState::Focus,          LookState::Checked, LookState::CheckedHover,
                                 LookState::CheckedPressed, LookState::Default};

QColor over(const QColor& top, const QColor& under)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                            float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

QString colourText(const QColor& colour)
{
    return colour.name(colour.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// The colours a text may lie on: a solid fill's colour or each stop of a
// gradient, over the window where the fill lets it through. Empty for images.
std::vector<QColor> backgrounds(const Look& look, const Look& window)
{
    if (!window.image.isEmpty() || window.fill.type == Fill::Type::None)
        return {};
    const QColor windowColour = over(window.fill.mainColour(), Qt::white);
    if (!look.image.isEmpty())
        return {};
    if (look.fill.type == Fill::Type::None)
        return {windowColour};
    std::vector<QColor> colours;
    for (const auto& stop : look.fill.stops)
        colours.push_back(over(stop.second, windowColour));
    return colours;
}

void checkContrast(const Reading& reading, std::vector<Diagnostic>& out)
{
    const StyleModel& model = reading.model;
    const Look window = resolveLook(model, Kind::Window, LookState::Normal);
    std::set<std::pair<int, QRgb>> told; // one warning per text key and background
    for (const Kind kind : kTextKinds)
        for (const LookState state : kReadStates) {
            if (!drawnIn(kind, state))
                continue;
            const auto chain = inheritanceChain(model, kind, state);
            if (!chain)
                continue;
            // A text colour the engine picks itself always reads; only a given one is judged.
            const auto giver = std::find_if(chain->begin(), chain->end(), [&](const SectionName& name) {
                return model.sections.at(name).keys.text.has_value();
            });
            if (giver == chain->end())
                continue;
            const Look look = resolveLook(model, kind, state);
            const bool onWindow = kind == Kind::Label || kind == Kind::GroupTitle;
            for (const QColor& background : backgrounds(onWindow ? window : look, window)) {
                const double ratio = contrastRatio(over(look.text, background), background);
                if (ratio >= kLeastTextContrast)
                    continue;
                const auto places = reading.keyPlaces.find(*giver);
                const KeyPlace place = places == reading.keyPlaces.end() ? KeyPlace{model.sections.at(*giver).line, 1}
                                                                         : places->second.at(QStringLiteral("text"));
                if (!told.insert({place.line, background.rgb()}).second)
                    continue;
                const QString section = sectionText({kind, state});
                out.push_back({place.line, place.column, Diagnostic::Severity::Warning,
                               QStringLiteral("text %1 on %2 in [%3] has a contrast of %4:1, below %5:1")
                                   .arg(colourText(look.text), colourText(background), section)
                                   .arg(ratio, 0, 'f', 1)
                                   .arg(kLeastTextContrast, 0, 'f', 0)});
            }
        }
}

} // namespace

std::vector<Diagnostic> checkStyle(QByteArrayView bytes)
{
    Reading reading = readStyleNoting(bytes);
    std::vector<Diagnostic> out = std::move(reading.diagnostics);
    if (reading.whole)
        checkContrast(reading, out);
    std::stable_sort(out.begin(), out.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    return out;
}

QString diagnosticLine(const QString& file, const Diagnostic& diagnostic)
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file)
        .arg(diagnostic.line)
        .arg(diagnostic.column)
        .arg(diagnostic.severity == Diagnostic::Severity::Error ? QLatin1String("error") : QLatin1String("warning"),
             diagnostic.message);
}

} // namespace she
