#include "style/engine/values.h"

#include "style/engine/refusal.h"
#include "style/engine/spelling.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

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
        refuse(line, QStringLiteral("\"%1\" is not a whole number").arg(shown(word)), word);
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

// Splits at sep or, with no sep, at white space, but never inside
// parentheses, so that "rgba(0, 0, 0, .5)" stays one piece; empty pieces are dropped.
QStringList pieces(const QString& value, QChar sep = QChar())
{
    QStringList out;
    QString piece;
    int depth = 0;
    const auto flush = [&] {
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty())
            out << trimmed;
        piece.clear();
    };
    for (const QChar c : value) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        if (depth == 0 && (sep.isNull() ? c.isSpace() : c == sep))
            flush();
        else
            piece += c;
    }
    flush();
    return out;
}

// A decimal number with an optional unit; nothing when the text is no such number.
std::optional<double> decimal(QString word, const char* unit)
{
    if (unit && word.endsWith(QLatin1String(unit)))
        word.chop(qsizetype(std::strlen(unit)));
    if (word.isEmpty() || !std::all_of(word.begin(), word.end(), [](QChar c) {
            return (c.isDigit() && c.unicode() < 0x80) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                   c == QLatin1Char('+');
        }))
        return std::nullopt;
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A length in logical pixels: "4", "4px", "-0.5px"; held inside low..high.
double length(int line, const QString& word, double low, double high)
{
    const std::optional<double> value = decimal(word, "px");
    if (!value)
        refuse(line, QStringLiteral("\"%1\" is not a length in pixels").arg(shown(word)), word);
    return std::clamp(*value, low, high);
}

// The parts of a CSS function's call ("rgb(1, 2, 3)"), or nothing when word is no call of name.
std::optional<QStringList> call(const QString& word, QLatin1String name)
{
    if (!word.startsWith(name) || !word.endsWith(QLatin1Char(')')))
        return std::nullopt;
    const QString inner = word.mid(name.size()).trimmed();
    if (!inner.startsWith(QLatin1Char('(')))
        return std::nullopt;
    return pieces(inner.mid(1, inner.size() - 2), QLatin1Char(','));
}

// rgb(R, G, B), rgba(R, G, B, A), rgb(R G B / A): channels 0..255 or percentages, alpha 0..1 or a percentage.
std::optional<QColor> functionalColour(const QString& value)
{
    std::optional<QStringList> parts = call(value, QLatin1String("rgba"));
    if (!parts)
        parts = call(value, QLatin1String("rgb"));
    if (!parts)
        return std::nullopt;
    QStringList channels = *parts;
    if (channels.size() == 1) {
        // The space-separated form, with "/" before the alpha.
        QString flat = channels.front();
        flat.replace(QLatin1Char('/'), QLatin1String(" / "));
        channels = words(flat);
        if (channels.size() == 5 && channels[3] == QLatin1String("/"))
            channels.removeAt(3);
    }
    if (channels.size() != 3 && channels.size() != 4)
        return std::nullopt;
    std::array<double, 4> v{0, 0, 0, 1};
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const bool percent = channels[i].endsWith(QLatin1Char('%'));
        const std::optional<double> n = decimal(percent ? channels[i].chopped(1) : channels[i], nullptr);
        if (!n)
            return std::nullopt;
        const double scaled = percent ? *n / 100.0 : (i < 3 ? *n / 255.0 : *n);
        v[std::size_t(i)] = std::clamp(scaled, 0.0, 1.0);
    }
    return QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
}

QColor colourOrNone(int line, const QString& value, bool noneAllowed)
{
    if (noneAllowed && value == QLatin1String("none"))
        return {};
    if (const std::optional<QColor> functional = functionalColour(value))
        return *functional;
    const QColor colour = QColor::fromString(value);
    if (!colour.isValid() || value.isEmpty())
        refuse(line, QStringLiteral("\"%1\" is not a colour").arg(shown(value)), value);
    return colour;
}

// Stops written as CSS writes them, "COLOUR [POSITION%]"; stops without a
// position share the room between their neighbours evenly.
std::vector<std::pair<double, QColor>> cssStops(int line, const QStringList& stops)
{
    if (stops.size() < 2)
        refuse(line, QStringLiteral("a gradient needs two stops or more"));
    if (stops.size() > kMaxStops)
        refuse(line, QStringLiteral("a gradient has at most %1 stops").arg(kMaxStops));
    std::vector<std::pair<double, QColor>> out;
    std::vector<std::optional<double>> at;
    for (const QString& stop : stops) {
        const QStringList parts = pieces(stop);
        if (parts.size() != 1 && parts.size() != 2)
            refuse(line, QStringLiteral("\"%1\" is not a gradient stop").arg(shown(stop)), stop);
        std::optional<double> position;
        if (parts.size() == 2) {
            const bool percent = parts[1].endsWith(QLatin1Char('%'));
            position = percent ? decimal(parts[1].chopped(1), nullptr) : std::nullopt;
            if (!position)
                refuse(line, QStringLiteral("\"%1\" is not a stop position (a percentage)").arg(shown(parts[1])),
                       parts[1]);
            position = std::clamp(*position / 100.0, 0.0, 1.0);
        }
        out.emplace_back(0.0, colourOrNone(line, parts[0], false));
        at.push_back(position);
    }
    if (!at.front())
        at.front() = 0.0;
    if (!at.back())
        at.back() = 1.0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (i > 0)
            at[i] = at[i] ? std::max(*at[i], *at[i - 1]) : at[i];
        if (!at[i]) {
            std::size_t next = i + 1;
            while (!at[next])
                ++next;
            const double from = *at[i - 1];
            const double to = std::max(*at[next], from);
            for (std::size_t j = i; j < next; ++j)
                at[j] = from + (to - from) * double(j - i + 1) / double(next - i + 1);
        }
        out[i].first = *at[i];
    }
    return out;
}

Fill linearGradient(int line, const QString& value)
{
    const std::optional<QStringList> parts = call(value, QLatin1String("linear-gradient"));
    if (!parts || parts->isEmpty())
        refuse(line, QStringLiteral("\"%1\" is not a gradient").arg(shown(value)), value);
    QStringList stops = *parts;
    Fill result{Fill::Type::Angled, {}, 180};
    const QString first = stops.front();
    static const std::array<std::pair<const char*, double>, 4> sides{
        {{"to top", 0}, {"to right", 90}, {"to bottom", 180}, {"to left", 270}}};
    const auto side = std::find_if(sides.begin(), sides.end(),
                                   [&](const auto& s) { return words(first).join(' ') == QLatin1String(s.first); });
    if (side != sides.end()) {
        result.angle = side->second;
        stops.removeFirst();
    } else if (first.startsWith(QLatin1String("to "))) {
        refuse(line, QStringLiteral("\"%1\" is not a direction: give an angle, such as 135deg").arg(shown(first)),
               first);
    } else if (first.endsWith(QLatin1String("deg"))) {
        const std::optional<double> angle = decimal(first, "deg");
        if (!angle)
            refuse(line, QStringLiteral("\"%1\" is not an angle").arg(shown(first)), first);
        result.angle = std::fmod(std::fmod(*angle, 360.0) + 360.0, 360.0);
        stops.removeFirst();
    }
    result.stops = cssStops(line, stops);
    return result;
}

Fill fill(int line, const QString& value)
{
    if (value == QLatin1String("none"))
        return {};
    if (value.startsWith(QLatin1String("linear-gradient")))
        return linearGradient(line, value);
    const QStringList parts = words(value);
    const bool vertical = parts.value(0) == QLatin1String("vertical");
    const bool horizontal = parts.value(0) == QLatin1String("horizontal");
    if (!vertical && !horizontal)
        return Fill{Fill::Type::Solid, {{0.0, colourOrNone(line, value, false)}}};

    Fill result{vertical ? Fill::Type::Vertical : Fill::Type::Horizontal, {}};
    const QStringList stops = pieces(value.mid(parts[0].size()), QLatin1Char(','));
    if (stops.size() < 2)
        refuse(line, QStringLiteral("a gradient needs two stops or more"));
    if (stops.size() > kMaxStops)
        refuse(line, QStringLiteral("a gradient has at most %1 stops").arg(kMaxStops));
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const QStringList stop = pieces(stops[i]);
        double at = double(i) / double(stops.size() - 1);
        if (stop.size() == 2) {
            bool ok = false;
            at = stop[0].toDouble(&ok);
            if (!ok || at != at)
                refuse(line, QStringLiteral("\"%1\" is not a stop position").arg(shown(stop[0])), stop[0]);
            at = std::clamp(at, 0.0, 1.0);
        } else if (stop.size() != 1) {
            refuse(line, QStringLiteral("\"%1\" is not a gradient stop").arg(shown(stops[i].trimmed())),
                   stops[i].trimmed());
        }
        // Stops go forward: one placed before its predecessor sits on it.
        if (!result.stops.empty())
            at = std::max(at, result.stops.back().first);
        result.stops.emplace_back(at, colourOrNone(line, stop.back(), false));
    }
    return result;
}

// "[inset] X Y [BLUR [SPREAD]] COLOUR", the colour first or last; text shadows have no inset and no spread.
Shadows shadows(int line, const QString& value, bool text)
{
    if (value == QLatin1String("none"))
        return {};
    const QStringList list = pieces(value, QLatin1Char(','));
    if (list.size() > kMaxShadows)
        refuse(line, QStringLiteral("at most %1 shadows are drawn").arg(kMaxShadows));
    Shadows out;
    for (const QString& one : list) {
        Shadow shadow;
        std::vector<double> lengths;
        bool colourGiven = false;
        for (const QString& word : pieces(one)) {
            if (!text && word == QLatin1String("inset") && !shadow.inset) {
                shadow.inset = true;
                continue;
            }
            if (const std::optional<double> n = decimal(word, "px")) {
                if (lengths.size() == (text ? 3u : 4u))
                    refuse(line, QStringLiteral("\"%1\" does not belong in a shadow").arg(shown(word)), word);
                lengths.push_back(*n);
                continue;
            }
            if (colourGiven)
                refuse(line, QStringLiteral("\"%1\" does not belong in a shadow").arg(shown(word)), word);
            shadow.colour = colourOrNone(line, word, false);
            colourGiven = true;
        }
        if (lengths.size() < 2)
            refuse(line,
                   text ? QStringLiteral("a text shadow is X Y [BLUR] COLOUR")
                        : QStringLiteral("a shadow is [inset] X Y [BLUR [SPREAD]] COLOUR"),
                   one);
        if (!colourGiven)
            refuse(line, QStringLiteral("the shadow \"%1\" has no colour").arg(shown(one)), one);
        const double reach = kMaxLength;
        shadow.x = std::clamp(lengths[0], -reach, reach);
        shadow.y = std::clamp(lengths[1], -reach, reach);
        shadow.blur = lengths.size() > 2 ? std::clamp(lengths[2], 0.0, reach) : 0;
        if (lengths.size() > 2 && lengths[2] < 0)
            refuse(line, QStringLiteral("a shadow's blur is not negative"), one);
        shadow.spread = lengths.size() > 3 ? std::clamp(lengths[3], -reach, reach) : 0;
        out.push_back(shadow);
    }
    return out;
}

Outline outline(int line, const QString& value)
{
    if (value == QLatin1String("none"))
        return {};
    Outline out;
    bool widthGiven = false;
    bool colourGiven = false;
    for (const QString& word : pieces(value)) {
        if (word == QLatin1String("solid"))
            continue;
        if (const std::optional<double> n = decimal(word, "px"); n && !widthGiven) {
            out.width = std::clamp(*n, 0.0, double(kMaxLength));
            widthGiven = true;
            continue;
        }
        if (colourGiven)
            refuse(line, QStringLiteral("\"%1\" does not belong in an outline (WIDTH COLOUR)").arg(shown(word)), word);
        out.colour = colourOrNone(line, word, false);
        colourGiven = true;
    }
    if (!widthGiven || !colourGiven)
        refuse(line, QStringLiteral("an outline is WIDTH COLOUR or none"));
    return out;
}

// "[weight] SIZEpx FAMILY[, FAMILY...]": CSS's font shorthand without style,
// variant and line height; quotes around a family are taken off.
FontFace font(int line, const QString& value)
{
    const QStringList parts = pieces(value, QLatin1Char(','));
    QStringList head = pieces(parts.value(0));
    FontFace face;
    qsizetype at = 0;
    const auto isSize = [](const QString& word) {
        return word.endsWith(QLatin1String("px")) || word.contains(QLatin1String("px/"));
    };
    if (head.size() > 2 && !isSize(head[0])) {
        const QString weight = head[0];
        if (weight == QLatin1String("normal"))
            face.weight = 400;
        else if (weight == QLatin1String("bold"))
            face.weight = 700;
        else if (const std::optional<double> n = decimal(weight, nullptr); n && *n >= 1 && *n <= 1000)
            face.weight = int(std::lround(*n));
        else
            refuse(line, QStringLiteral("\"%1\" is not a font weight (normal, bold or 100 to 900)").arg(shown(weight)),
                   weight);
        at = 1;
    }
    if (head.size() < at + 2)
        refuse(line, QStringLiteral("a font is [weight] SIZEpx FAMILY[, FAMILY...]"));
    QString size = head[at];
    if (const qsizetype slash = size.indexOf(QLatin1Char('/')); slash > 0)
        size.truncate(slash); // a line height has no meaning on a one-line caption
    if (!size.endsWith(QLatin1String("px")))
        refuse(line, QStringLiteral("\"%1\" is not a font size in pixels, such as 14px").arg(shown(head[at])),
               head[at]);
    face.pixelSize = length(line, size, 1, kMaxFontSize);
    QStringList families{head.mid(at + 1).join(QLatin1Char(' '))};
    families << parts.mid(1);
    for (QString& family : families) {
        family = family.trimmed();
        if (family.size() >= 2 && (family.front() == QLatin1Char('"') || family.front() == QLatin1Char('\'')) &&
            family.back() == family.front())
            family = family.mid(1, family.size() - 2);
    }
    face.families = families;
    return face;
}

QString choice(int line, const KeyRow& row, const QString& value)
{
    const QStringList choices = QString::fromLatin1(row.choices).split(QLatin1Char('|'));
    if (!choices.contains(value))
        refuse(line,
               QStringLiteral("\"%1\" is not one of %2%3")
                   .arg(shown(value), choices.join(QLatin1String(", ")), closest(value, choices)),
               value);
    return value;
}

// Padding in CSS's order: one for all sides; vertical, horizontal; top, horizontal, bottom; or top, right, bottom,
// left.
QMarginsF box(int line, const KeyRow& row, const QString& value)
{
    const QStringList given = pieces(value);
    if (given.isEmpty() || given.size() > 4)
        refuse(line, QStringLiteral("%1 takes one to four lengths").arg(QLatin1String(row.name)));
    std::vector<double> v;
    for (const QString& word : given)
        v.push_back(length(line, word, row.low, row.high));
    const double top = v[0];
    const double right = v.size() > 1 ? v[1] : top;
    const double bottom = v.size() > 2 ? v[2] : top;
    const double left = v.size() > 3 ? v[3] : right;
    return {left, top, right, bottom};
}

// Radii in CSS's order: one for all; top-left and bottom-right, then the others; top-left, the
// other diagonal, bottom-right; or each from top-left clockwise.
Corners corners(int line, const KeyRow& row, const QString& value)
{
    const QStringList given = pieces(value);
    if (given.isEmpty() || given.size() > 4)
        refuse(line, QStringLiteral("%1 takes one to four lengths").arg(QLatin1String(row.name)));
    std::vector<double> v;
    for (const QString& word : given)
        v.push_back(length(line, word, row.low, row.high));
    const double topLeft = v[0];
    const double topRight = v.size() > 1 ? v[1] : topLeft;
    const double bottomRight = v.size() > 2 ? v[2] : topLeft;
    const double bottomLeft = v.size() > 3 ? v[3] : topRight;
    return {topLeft, topRight, bottomRight, bottomLeft};
}

double fraction(int line, const QString& value)
{
    const bool percent = value.endsWith(QLatin1Char('%'));
    const std::optional<double> n = decimal(percent ? value.chopped(1) : value, nullptr);
    if (!n)
        refuse(line, QStringLiteral("\"%1\" is not a number from 0 to 1").arg(shown(value)), value);
    return std::clamp(percent ? *n / 100 : *n, 0.0, 1.0);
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
        // CSS writes its pixels with a unit.
        store(section, row,
              number(line, value.endsWith(QLatin1String("px")) ? value.chopped(2) : value, row.low, row.high));
        break;
    case ValueType::Corners:
        store(section, row, corners(line, row, value));
        break;
    case ValueType::Length:
        store(section, row, length(line, value, row.low, row.high));
        break;
    case ValueType::Fraction:
        store(section, row, fraction(line, value));
        break;
    case ValueType::Box:
        store(section, row, box(line, row, value));
        break;
    case ValueType::BoxShadow:
    case ValueType::TextShadow:
        store(section, row, shadows(line, value, row.type == ValueType::TextShadow));
        break;
    case ValueType::Outline:
        store(section, row, outline(line, value));
        break;
    case ValueType::Font:
        store(section, row, font(line, value));
        break;
    case ValueType::Choice:
        store(section, row, choice(line, row, value));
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
            refuse(line, QStringLiteral("\"%1\" names no section to inherit from").arg(shown(value)), value);
        break;
    }
}

} // namespace she
