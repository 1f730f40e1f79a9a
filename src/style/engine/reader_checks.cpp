// The checks of a whole style file, once every line is read: references to
// images, inheritance chains and keys that nothing draws with.

#include "style/engine/reader.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace she {

// A key counts when some kind draws with it in a look that passes through its
// section: the section's own kind, the kinds that fall back on it, and those
// that inherit it.
void Reader::checkKeysTakeEffect()
{
    std::map<SectionName, KindSet> drawnFrom;
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s) {
            if (!drawnIn(Kind(k), LookState(s)))
                continue;
            const auto chain = inheritanceChain(out_.model, Kind(k), LookState(s));
            if (!chain)
                return; // a broken chain is told already; what it would draw is unknown
            for (const SectionName& name : *chain)
                drawnFrom[name] |= kindBit(Kind(k));
        }
    for (const auto& [name, places] : out_.keyPlaces)
        for (const auto& [key, place] : places) {
            const KeyRow* row = findKey(key);
            if (row && !(row->kinds & drawnFrom[name]))
                warn(place.line, place.column - 1,
                     QStringLiteral("'%1' has no effect in [%2]: nothing drawn from that section uses it")
                         .arg(key, sectionText(name)));
        }
}

void Reader::checkReferences()
{
    for (const auto& [place, name] : imageUses_) {
        if (out_.model.images.count(name) || faultyImages_.contains(name))
            continue;
        const Refusal refusal{place.line, QStringLiteral("no image is named %1").arg(shown(name)), QString()};
        if (!noting_)
            throw refusal;
        out_.diagnostics.push_back({place.line, place.column, Diagnostic::Severity::Error, refusal.reason});
    }
    // The engine names the first look that fails. The checker names each section
    // whose inherits starts a failing chain, at that key, and the looks that fail
    // only on their way through another section's inherits (a state or a kind
    // that falls back on that section), at that section's key, unless the
    // section's own look fails and is named already.
    std::map<SectionName, std::vector<SectionName>> reachedThrough;
    std::set<SectionName> named;
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s) {
            if (inheritanceChain(out_.model, Kind(k), LookState(s)))
                continue;
            const SectionName look{Kind(k), LookState(s)};
            const QString reason = QStringLiteral("inheritance of [%1:%2] nests deeper than %3 sections or loops")
                                       .arg(QLatin1String(kindName(look.kind)), QLatin1String(stateName(look.state)))
                                       .arg(kMaxInheritance);
            if (!noting_)
                refuse(0, reason);
            const auto section = out_.model.sections.find(look);
            if (section == out_.model.sections.end() || !section->second.inherits) {
                const std::vector<SectionName> walked = walkedSections(out_.model, look.kind, look.state);
                const auto through = std::find_if(walked.begin(), walked.end(), [&](const SectionName& name) {
                    return out_.model.sections.at(name).inherits.has_value();
                });
                // Without an inherits on the way no walk is long enough to fail.
                if (through != walked.end())
                    reachedThrough[*through].push_back(look);
                continue;
            }
            named.insert(look);
            const KeyPlace place = out_.keyPlaces[look][QStringLiteral("inherits")];
            out_.diagnostics.push_back({place.line, place.column, Diagnostic::Severity::Error,
                                        QStringLiteral("inheritance of [%1] nests deeper than %2 sections or loops")
                                            .arg(sectionText(look))
                                            .arg(kMaxInheritance)});
        }
    constexpr std::size_t kLooksShown = 3;
    for (const auto& [through, failing] : reachedThrough) {
        if (named.count(through))
            continue;
        // The looks something is drawn in; those none is (a checked list) fail with them.
        std::vector<SectionName> looks;
        std::copy_if(failing.begin(), failing.end(), std::back_inserter(looks),
                     [](const SectionName& look) { return drawnIn(look.kind, look.state); });
        if (looks.empty())
            looks = failing;
        QStringList shownLooks;
        // A few by name, the others counted.
        const std::size_t shown = looks.size() > kLooksShown + 1 ? kLooksShown : looks.size();
        for (std::size_t i = 0; i < shown; ++i)
            shownLooks << QStringLiteral("[%1]").arg(sectionText(looks[i]));
        if (shown < looks.size())
            shownLooks << QStringLiteral("%1 more looks").arg(looks.size() - shown);
        const QString last = shownLooks.takeLast();
        const QString which =
            shownLooks.isEmpty() ? last : shownLooks.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        const KeyPlace place = out_.keyPlaces[through][QStringLiteral("inherits")];
        out_.diagnostics.push_back(
            {place.line, place.column, Diagnostic::Severity::Error,
             QStringLiteral("inheritance of %1, reached through [%2], nests deeper than %3 sections or loops")
                 .arg(which, sectionText(through))
                 .arg(kMaxInheritance)});
    }
}

} // namespace she
