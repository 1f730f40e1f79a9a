#include "parser.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace she {

namespace {

// Thrown inside the parser only: the engine's reading ends at the first one,
// the checker's notes it and goes on. The token is the offending word, so that
// the checker can point at it.
struct Refusal {
    int line = 0;
    QString reason;
    QString token;
};

[[noreturn]] void refuse(int line, const QString& reason, const QString& token = QString())
{
    throw Refusal{line, reason, token};
}

QString describe(const Refusal& refusal)
{
    return refusal.line > 0 ? QStringLiteral("line %1: %2").arg(refusal.line).arg(refusal.reason) : refusal.reason;
}

// A word of the file as a message quotes it: a long one is cut, so that one bad
// value still makes one line a person can read.
QString shown(const QString& word)
{
    constexpr qsizetype kShownLength = 48;
    if (word.size() <= kShownLength)
        return word;
    qsizetype cut = kShownLength - 1;
    if (word.at(cut - 1).isHighSurrogate())
        --cut;
    return word.left(cut) + QChar(0x2026);
}

// Saturates instead of overflowing: out-of-range numbers are clamped later anyway.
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

QString closest(const QString& word, const QStringList& known);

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

// " (did you mean 'border'?)" when a known name is a slip of the pen away.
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

quint32 crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

quint32 bigEndian(const char* at)
{
    return quint32(quint8(at[0])) << 24 | quint32(quint8(at[1])) << 16 | quint32(quint8(at[2])) << 8 | quint8(at[3]);
}

// Walks the chunks of a PNG image: each whole and with its checksum right,
// header first and end last. The decoder is given only images that pass, so a
// damaged one is refused here, quietly, rather than inside the decoder.
bool wholePng(const QByteArray& png)
{
    qsizetype at = 8;
    bool first = true;
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return false;
        const char* type = png.constData() + at + 4;
        if (crc32(type, 4 + qsizetype(length)) != bigEndian(type + 4 + length))
            return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0)
            return false;
        first = false;
        at += 12 + qsizetype(length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
    }
    return false;
}

QImage decodeImage(int line, const QString& name, const QByteArray& base64, qint64& pixelsLeft)
{
    // The size is checked on the text before anything is decoded.
    if (base64.size() > (kMaxImageBytes + 2) / 3 * 4)
        refuse(line, QStringLiteral("image %1 is larger than %2 KiB").arg(shown(name)).arg(kMaxImageBytes / 1024));
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(line, QStringLiteral("image %1 is not base64 text").arg(shown(name)));
    QByteArray png = *decoded;
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        refuse(line, QStringLiteral("image %1 is not a PNG image").arg(shown(name)));
    if (!wholePng(png))
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        refuse(line, QStringLiteral("image %1 is larger than %2 x %2 pixels").arg(shown(name)).arg(kMaxImageSide));
    pixelsLeft -= qint64(size.width()) * size.height();
    if (pixelsLeft < 0)
        refuse(line, QStringLiteral("the images hold more than %1 pixels together").arg(kMaxTotalPixels));
    QImage image = reader.read();
    if (image.isNull())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(shown(name)));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// One reading of a file. Strict, it throws at the first fault; noting, it
// notes each fault where it was found and goes on without the faulty part.
class Reader {
public:
    explicit Reader(bool noting) : noting_(noting) {}

    Reading read(QByteArrayView bytes);

private:
    template <typename Work> void attempt(int line, const QString& raw, qsizetype from, Work work);
    void note(const Refusal& refusal, int line, const QString& raw, qsizetype from);
    void warn(int line, qsizetype column, const QString& message);
    void endImage();
    void readSection(int line, const QString& raw, const QString& trimmed);
    void readKey(int line, const QString& raw, const QString& trimmed);
    void checkReferences();
    void checkKeysTakeEffect();

    bool noting_;
    Reading out_;
    Section ignored_;
    Section* current_ = nullptr; // null: before the first section
    std::optional<SectionName> currentName_;
    QString imageName_; // set while in an image section
    int imageLine_ = 0;
    QByteArray imageText_;
    bool skippingImage_ = false; // the image is already found faulty
    std::vector<std::pair<KeyPlace, QString>> imageUses_;
    QStringList faultyImages_;
    qint64 pixelsLeft_ = kMaxTotalPixels;
};

template <typename Work> void Reader::attempt(int line, const QString& raw, qsizetype from, Work work)
{
    if (!noting_) {
        work();
        return;
    }
    try {
        work();
    } catch (const Refusal& refusal) {
        note(refusal, line, raw, from);
    }
}

void Reader::note(const Refusal& refusal, int line, const QString& raw, qsizetype from)
{
    qsizetype at = refusal.token.isEmpty() ? -1 : raw.indexOf(refusal.token, from);
    if (at < 0)
        at = from;
    out_.diagnostics.push_back(
        {refusal.line > 0 ? refusal.line : line, int(at) + 1, Diagnostic::Severity::Error, refusal.reason});
}

void Reader::warn(int line, qsizetype column, const QString& message)
{
    if (noting_)
        out_.diagnostics.push_back({line, int(column) + 1, Diagnostic::Severity::Warning, message});
}

void Reader::endImage()
{
    if (imageName_.isEmpty())
        return;
    const QString name = imageName_;
    const bool skipped = skippingImage_;
    imageName_.clear();
    skippingImage_ = false;
    const QByteArray text = std::exchange(imageText_, QByteArray());
    if (skipped) {
        faultyImages_ << name;
        return;
    }
    const QString raw; // the fault lies in the image, not in a word of its line
    attempt(imageLine_, raw, 0, [&] {
        faultyImages_ << name; // until it is stored
        if (out_.model.images.count(name))
            refuse(imageLine_, QStringLiteral("image %1 is given twice").arg(shown(name)));
        if (int(out_.model.images.size()) >= kMaxImages)
            refuse(imageLine_, QStringLiteral("a style holds at most %1 images").arg(kMaxImages));
        out_.model.images[name] = decodeImage(imageLine_, name, text, pixelsLeft_);
        faultyImages_.removeLast();
    });
}

void Reader::readSection(int line, const QString& raw, const QString& trimmed)
{
    const qsizetype open = raw.indexOf(QLatin1Char('['));
    if (!trimmed.endsWith(QLatin1Char(']'))) {
        attempt(line, raw, raw.size(), [&] { refuse(line, QStringLiteral("the section name lacks its closing ]")); });
        endImage();
        current_ = &ignored_; // its keys belong to no section that can be named
        currentName_.reset();
        return;
    }
    endImage();
    const QString inner = trimmed.mid(1, trimmed.size() - 2).trimmed();
    if (inner.startsWith(QLatin1String("image "))) {
        imageName_ = inner.mid(6).trimmed();
        imageLine_ = line;
        current_ = nullptr;
        currentName_.reset();
        return;
    }
    const std::optional<SectionName> name = sectionName(inner);
    // Sections of kinds this engine does not know are skipped whole.
    if (!name) {
        current_ = &ignored_;
        currentName_.reset();
        const qsizetype colon = inner.indexOf(QLatin1Char(':'));
        const QString kind = colon < 0 ? inner : inner.left(colon);
        const qsizetype at = raw.indexOf(inner, open);
        if (!kindFromName(kind))
            warn(line, at,
                 QStringLiteral("unknown kind '%1'%2; the section is skipped")
                     .arg(shown(kind), closest(kind, kindNames())));
        else {
            const QString state = inner.mid(colon + 1);
            warn(line, at + colon + 1,
                 QStringLiteral("unknown state '%1'%2; the section is skipped")
                     .arg(shown(state), closest(state, stateNames())));
        }
        return;
    }
    auto [at, fresh] = out_.model.sections.try_emplace(*name);
    if (fresh)
        at->second.line = line;
    current_ = &at->second;
    currentName_ = name;
}

void Reader::readKey(int line, const QString& raw, const QString& trimmed)
{
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    const qsizetype indent = raw.indexOf(trimmed.front());
    if (equals <= 0) {
        attempt(line, raw, indent,
                [&] { refuse(line, QStringLiteral("expected a [section], a key = value line or a # comment")); });
        return;
    }
    const QString key = trimmed.left(equals).trimmed().toLower();
    const QString value = trimmed.mid(equals + 1).trimmed();
    const qsizetype valueAt = value.isEmpty() ? indent + equals + 1 : raw.indexOf(value, indent + equals + 1);
    if (!current_) {
        if (key == QLatin1String("name"))
            out_.model.name = value;
        else
            warn(line, indent,
                 QStringLiteral("unknown key '%1' before the first section%2; it is ignored")
                     .arg(shown(key), closest(key, {QStringLiteral("name")})));
        return;
    }
    if (current_ == &ignored_)
        return;
    const KeyRow* row = findKey(key);
    const QString section = sectionText(*currentName_);
    if (!row) {
        warn(line, indent,
             QStringLiteral("unknown key '%1'%2; it is ignored").arg(shown(key), closest(key, keyNames())));
        return;
    }
    auto& places = out_.keyPlaces[*currentName_];
    if (const auto before = places.find(key); before != places.end())
        warn(line, indent,
             QStringLiteral("'%1' is given twice in [%2] (first on line %3); the last value counts")
                 .arg(key, section)
                 .arg(before->second.line));
    places[key] = {line, int(indent) + 1};
    attempt(line, raw, valueAt, [&] {
        setKey(*current_, *row, line, value);
        if (row->type == ValueType::ImageName && !current_->keys.image->isEmpty())
            imageUses_.emplace_back(KeyPlace{line, int(valueAt) + 1}, value);
    });
}

// A key counts when some kind draws with it in a look that passes through its
// section: the section's own kind, the kinds that fall back on it, and those
// that inherit it.
void Reader::checkKeysTakeEffect()
{
    std::map<SectionName, KindSet> drawnFrom;
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s) {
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

Reading Reader::read(QByteArrayView bytes)
{
    const auto wholeFileFault = [this](int line, int column, const QString& reason) {
        if (!noting_)
            refuse(line, reason);
        out_.diagnostics.push_back({std::max(line, 1), column, Diagnostic::Severity::Error, reason});
        return std::move(out_);
    };
    if (bytes.isEmpty())
        return wholeFileFault(0, 1, QStringLiteral("the file is empty"));
    if (bytes.size() > kMaxFileSize)
        return wholeFileFault(0, 1, QStringLiteral("the file is larger than %1 KiB").arg(kMaxFileSize / 1024));
    if (!bytes.startsWith(QByteArrayView(".SHE")))
        return wholeFileFault(0, 1, QStringLiteral("the file does not begin with .SHE"));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return wholeFileFault(0, 1, QStringLiteral("the file is not UTF-8 text"));
    const QStringList lines = text.split(QLatin1Char('\n'));

    const QString versionText = lines[0].mid(4).trimmed();
    const int versionColumn = int(std::max<qsizetype>(lines[0].indexOf(versionText, 4), 4)) + 1;
    if (versionText.isEmpty())
        return wholeFileFault(1, versionColumn, QStringLiteral("the format version is missing after .SHE"));
    try {
        out_.model.version = number(1, versionText, 0, INT_MAX);
    } catch (const Refusal& refusal) {
        return wholeFileFault(1, versionColumn, refusal.reason);
    }
    if (out_.model.version != 1)
        return wholeFileFault(
            1, versionColumn,
            QStringLiteral("format version %1 is not known (this engine reads 1)").arg(out_.model.version));
    out_.whole = true;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        // Without a CR LF file's CR, so that a column after the line's end is right.
        const QString raw = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            readSection(lineNumber, raw, line);
            continue;
        }
        if (!imageName_.isEmpty()) {
            if (skippingImage_)
                continue;
            imageText_ += line.toLatin1();
            if (imageText_.size() > kMaxImageBytes * 2) {
                skippingImage_ = true;
                attempt(imageLine_, QString(), 0, [&] {
                    refuse(imageLine_, QStringLiteral("image %1 is larger than %2 KiB")
                                           .arg(shown(imageName_))
                                           .arg(kMaxImageBytes / 1024));
                });
            }
            continue;
        }
        readKey(lineNumber, raw, line);
    }
    endImage();
    checkReferences();
    if (noting_)
        checkKeysTakeEffect();
    std::stable_sort(out_.diagnostics.begin(), out_.diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    return std::move(out_);
}

} // namespace

const LookKeys& defaultKeys()
{
    static const LookKeys keys = [] {
        Section section;
        for (const KeyRow& row : styleKeys())
            if (row.fallback)
                setKey(section, row, 0, QLatin1String(row.fallback));
        return section.keys;
    }();
    return keys;
}

ParseResult parseStyle(QByteArrayView bytes)
{
    try {
        return {std::move(Reader(false).read(bytes).model), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, describe(refusal)};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, QStringLiteral("out of memory")};
    }
}

Reading readStyleNoting(QByteArrayView bytes)
{
    try {
        return Reader(true).read(bytes);
    } catch (const std::bad_alloc&) {
        Reading reading;
        reading.diagnostics.push_back({1, 1, Diagnostic::Severity::Error, QStringLiteral("out of memory")});
        return reading;
    }
}

} // namespace she
