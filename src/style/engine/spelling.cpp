#include "style/engine/spelling.h"

#include "style/engine/model.h"

#include <algorithm>
#include <vector>

namespace she {

namespace {

int editDistance(const QString& a, const QString& b)
{
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[std::size_t(j)];
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                            diagonal + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString closest(const QString& word, const QStringList& known)
{
    QString best;
    // One slip in a short word, two (a swap, say) in a longer one.
    int bestDistance = word.size() <= 3 ? 1 : std::max<int>(2, int(std::min<qsizetype>(word.size(), 12) / 3));
    for (const QString& name : known) {
        // Words further apart in length than that are never close.
        if (std::abs(word.size() - name.size()) > bestDistance)
            continue;
        const int distance = editDistance(word, name);
        if (distance <= bestDistance && (best.isEmpty() || distance < bestDistance)) {
            best = name;
            bestDistance = distance;
        }
    }
    return best.isEmpty() ? QString() : QStringLiteral(" (did you mean '%1'?)").arg(best);
}

QStringList kindNames()
{
    QStringList names;
    for (int k = 0; k < kKindCount; ++k)
        names << QLatin1String(kindName(Kind(k)));
    return names;
}

QStringList stateNames()
{
    QStringList names;
    for (int s = 0; s < kLookStateCount; ++s)
        names << QLatin1String(stateName(LookState(s)));
    return names;
}

QStringList keyNames()
{
    QStringList names;
    for (const KeyRow& row : styleKeys())
        names << QLatin1String(row.name);
    return names;
}

} // namespace she
