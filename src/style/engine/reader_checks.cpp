// The checks of a whole style file, once every line is read: references to
// images, inheritance chains and keys that nothing draws with.

#include "style/engine/reader.h"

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
    // The engine names the first look that fails; the checker names each section
    // whose inherits starts a failing chain, at that key.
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
            if (section == out_.model.sections.end() || !section->second.inherits)
                continue;
            const KeyPlace place = out_.keyPlaces[look][QStringLiteral("inherits")];
            out_.diagnostics.push_back({place.line, place.column, Diagnostic::Severity::Error,
                                        QStringLiteral("inheritance of [%1] nests deeper than %2 sections or loops")
                                            .arg(sectionText(look))
                                            .arg(kMaxInheritance)});
        }
}

} // namespace she
