#pragma once
// How the reading of a style file refuses what it cannot take.

#include <QString>

namespace she {

// Thrown inside the parser only: the engine's reading ends at the first one,
// the checker's notes it and goes on. The token is the offending word, so that
// the checker can point at it.
struct Refusal {
    int line = 0;
    QString reason;
    QString token;
};

[[noreturn]] inline void refuse(int line, const QString& reason, const QString& token = QString())
{
    throw Refusal{line, reason, token};
}

inline QString describe(const Refusal& refusal)
{
    return refusal.line > 0 ? QStringLiteral("line %1: %2").arg(refusal.line).arg(refusal.reason) : refusal.reason;
}

// A word of the file as a message quotes it: a long one is cut, so that one bad
// value still makes one line a person can read.
inline QString shown(const QString& word)
{
    constexpr qsizetype kShownLength = 48;
    if (word.size() <= kShownLength)
        return word;
    qsizetype cut = kShownLength - 1;
    if (word.at(cut - 1).isHighSurrogate())
        --cut;
    return word.left(cut) + QChar(0x2026);
}

} // namespace she
