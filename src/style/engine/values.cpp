#include "style/engine/values.h"

#include "style/engine/refusal.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>

namespace she {

int number(int line, const QString& word, int low, int high)
{
    QString digits = word;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
        refuse(line, QStringLiteral("\"%1\" is not a whole number").arg(word), word);
    long long value = 0;
    for (const QChar c : digits)
        value = std::min<long long>(value * 10 + (c.unicode() - '0'), INT_MAX);
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, low, high));
}

namespace {

QStringList words(const QString& value)
{
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QColor colourOrNone(int line, const QString& value, bool noneAllowed)
{
    if (noneAllowed && value == QLatin1String("none"))
        return {};
    const QColor colour = QColor::fromString(value);
    if (!colour.isValid() || value.isEmpty())
        refuse(line, QStringLiteral("\"%1\" is not a colour").arg(value), value);
    return colour;
}

Fill fill(int line, const QString& value)
{
    if (value == QLatin1String("none"))
        return {};
    const QStringList parts = words(value);
    const bool vertical = parts.value(0) == QLatin1String("vertical");
    const bool horizontal = parts.value(0) == QLatin1String("horizontal");
    if (!vertical && !horizontal)
        return Fill{Fill::Type::Solid, {{0.0, colourOrNone(line, value, false)}}};

    Fill result{vertical ? Fill::Type::Vertical : Fill::Type::Horizontal, {}};
    const QStringList stops = value.mid(parts[0].size()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (stops.size() < 2)
        refuse(line, QStringLiteral("a gradient needs two stops or more"));
    if (stops.size() > kMaxStops)
        refuse(line, QStringLiteral("a gradient has at most %1 stops").arg(kMaxStops));
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const QStringList stop = words(stops[i].trimmed());
        double at = double(i) / double(stops.size() - 1);
        if (stop.size() == 2) {
            bool ok = false;
            at = stop[0].toDouble(&ok);
            if (!ok || at != at)
                refuse(line, QStringLiteral("\"%1\" is not a stop position").arg(stop[0]), stop[0]);
            at = std::clamp(at, 0.0, 1.0);
        } else if (stop.size() != 1) {
            refuse(line, QStringLiteral("\"%1\" is not a gradient stop").arg(stops[i].trimmed()), stops[i].trimmed());
        }
        // Stops go forward: one placed before its predecessor sits on it.
        if (!result.stops.empty())
            at = std::max(at, result.stops.back().first);
        result.stops.emplace_back(at, colourOrNone(line, stop.back(), false));
    }
    return result;
}

} // namespace

std::optional<SectionName> sectionName(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const std::optional<Kind> kind = kindFromName(colon < 0 ? text : text.left(colon));
    const std::optional<LookState> state =
        colon < 0 ? std::optional<LookState>(LookState::Normal) : stateFromName(text.mid(colon + 1));
    if (!kind || !state)
        return std::nullopt;
    return SectionName{*kind, *state};
}

namespace {

// Up to `count` numbers, one standing for all when only one is given.
template <std::size_t count>
std::array<int, count> numbers(int line, const KeyRow& row, const QString& value, const char* takes)
{
    const QStringList given = words(value);
    if (given.size() != 1 && given.size() != qsizetype(count))
        refuse(line, QStringLiteral("%1 takes %2").arg(QLatin1String(row.name), QLatin1String(takes)));
    std::array<int, count> result{};
    for (std::size_t i = 0; i < count; ++i)
        result[i] = number(line, given[given.size() == 1 ? 0 : qsizetype(i)], row.low, row.high);
    return result;
}

template <typename T> void store(Section& section, const KeyRow& row, T value)
{
    section.keys.*std::get<std::optional<T> LookKeys::*>(row.field) = std::move(value);
}

} // namespace

void setKey(Section& section, const KeyRow& row, int line, const QString& value)
{
    switch (row.type) {
    case ValueType::Fill:
        store(section, row, fill(line, value));
        break;
    case ValueType::ColourOrNone:
    case ValueType::Colour:
        store(section, row, colourOrNone(line, value, row.type == ValueType::ColourOrNone));
        break;
    case ValueType::Number:
        store(section, row, number(line, value, row.low, row.high));
        break;
    case ValueType::Offset: {
        const auto xy = numbers<2>(line, row, value, "one or two numbers");
        store(section, row, QPoint(xy[0], xy[1]));
        break;
    }
    case ValueType::Margins: {
        const auto m = numbers<4>(line, row, value, "one or four numbers");
        store(section, row, QMargins(m[0], m[1], m[2], m[3]));
        break;
    }
    case ValueType::ImageName:
        store(section, row, value == QLatin1String("none") ? QString() : value);
        break;
    case ValueType::SectionName:
        section.inherits = sectionName(value);
        if (!section.inherits)
            refuse(line, QStringLiteral("\"%1\" names no section to inherit from").arg(value), value);
        break;
    }
}

} // namespace she
