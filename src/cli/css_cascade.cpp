#include "cli/css_cascade.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace css {
namespace {

// ---- Selectors -------------------------------------------------------------

struct Complex;

struct Attribute {
    QString name;
    QChar op; // null: present; '=', '~', '|', '^', '$', '*'
    QString value;
    bool caseInsensitive = false;
};

struct Pseudo {
    QString name; // lower case
    QList<Complex>* arguments = nullptr;
    QString raw; // the text between the brackets
    bool element = false;
};

struct Compound {
    QString element; // empty or "*": any
    QStringList ids;
    QStringList classes;
    QList<Attribute> attributes;
    QList<Pseudo> pseudos;
};

struct Complex {
    QList<Compound> compounds;
    QString combinators; // between compounds i and i + 1: ' ', '>', '+', '~'
};

// Selector lists of :not(), :is(), :where() live as long as the parse that made them.
class SelectorParser {
public:
    explicit SelectorParser(const QString& text) : s_(text) {}
    ~SelectorParser() { qDeleteAll(owned_); }
    SelectorParser(const SelectorParser&) = delete;
    SelectorParser& operator=(const SelectorParser&) = delete;

    std::optional<QList<Complex>> parseList(QChar end = QChar())
    {
        QList<Complex> list;
        while (true) {
            skipSpace();
            Complex complex;
            if (!parseComplex(complex))
                return std::nullopt;
            list.append(complex);
            skipSpace();
            if (at(QLatin1Char(','))) {
                ++i_;
                continue;
            }
            if (i_ >= s_.size() ? end.isNull() : s_.at(i_) == end)
                return list;
            return std::nullopt;
        }
    }

private:
    bool at(QChar c) const { return i_ < s_.size() && s_.at(i_) == c; }
    void skipSpace()
    {
        while (i_ < s_.size() && s_.at(i_).isSpace())
            ++i_;
    }
    static bool isNameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c.unicode() >= 0x80;
    }

    QString name()
    {
        QString out;
        while (i_ < s_.size()) {
            const QChar c = s_.at(i_);
            if (c == QLatin1Char('\\') && i_ + 1 < s_.size()) {
                ++i_;
                qsizetype n = 0;
                while (n < 6 && i_ + n < s_.size() && isxdigit(s_.at(i_ + n).toLatin1()))
                    ++n;
                if (n > 0) {
                    out += QString::fromUcs4(std::array{char32_t(s_.mid(i_, n).toUInt(nullptr, 16))}.data(), 1);
                    i_ += n;
                    if (i_ < s_.size() && s_.at(i_).isSpace())
                        ++i_;
                } else {
                    out += s_.at(i_++);
                }
            } else if (isNameChar(c)) {
                out += c;
                ++i_;
            } else {
                break;
            }
        }
        return out;
    }

    bool parseComplex(Complex& complex)
    {
        while (true) {
            Compound compound;
            if (!parseCompound(compound))
                return false;
            complex.compounds.append(compound);
            const qsizetype before = i_;
            skipSpace();
            if (i_ >= s_.size() || at(QLatin1Char(',')) || at(QLatin1Char(')')))
                return true;
            if (at(QLatin1Char('>')) || at(QLatin1Char('+')) || at(QLatin1Char('~'))) {
                complex.combinators += s_.at(i_++);
                skipSpace();
            } else if (i_ > before) {
                complex.combinators += QLatin1Char(' ');
            } else {
                return false;
            }
        }
    }

    bool parseCompound(Compound& compound)
    {
        const qsizetype start = i_;
        if (at(QLatin1Char('*'))) {
            ++i_;
            compound.element = QStringLiteral("*");
        } else if (i_ < s_.size() && (isNameChar(s_.at(i_)) || at(QLatin1Char('\\')))) {
            compound.element = name().toLower();
        }
        while (i_ < s_.size()) {
            const QChar c = s_.at(i_);
            if (c == QLatin1Char('.') || c == QLatin1Char('#')) {
                ++i_;
                const QString n = name();
                if (n.isEmpty())
                    return false;
                (c == QLatin1Char('.') ? compound.classes : compound.ids).append(n);
            } else if (c == QLatin1Char('[')) {
                Attribute attribute;
                if (!parseAttribute(attribute))
                    return false;
                compound.attributes.append(attribute);
            } else if (c == QLatin1Char(':')) {
                Pseudo pseudo;
                if (!parsePseudo(pseudo))
                    return false;
                compound.pseudos.append(pseudo);
            } else {
                break;
            }
        }
        return i_ > start;
    }

    bool parseAttribute(Attribute& attribute)
    {
        ++i_;
        skipSpace();
        attribute.name = name().toLower();
        skipSpace();
        if (attribute.name.isEmpty())
            return false;
        if (at(QLatin1Char(']'))) {
            ++i_;
            return true;
        }
        if (at(QLatin1Char('='))) {
            attribute.op = QLatin1Char('=');
            ++i_;
        } else if (i_ + 1 < s_.size() && s_.at(i_ + 1) == QLatin1Char('=') &&
                   QStringLiteral("~|^$*").contains(s_.at(i_))) {
            attribute.op = s_.at(i_);
            i_ += 2;
        } else {
            return false;
        }
        skipSpace();
        if (at(QLatin1Char('"')) || at(QLatin1Char('\''))) {
            const QChar quote = s_.at(i_++);
            const qsizetype end = s_.indexOf(quote, i_);
            if (end < 0)
                return false;
            attribute.value = s_.mid(i_, end - i_);
            i_ = end + 1;
        } else {
            attribute.value = name();
        }
        skipSpace();
        if (at(QLatin1Char('i')) || at(QLatin1Char('I')) || at(QLatin1Char('s')) || at(QLatin1Char('S'))) {
            attribute.caseInsensitive = s_.at(i_).toLower() == QLatin1Char('i');
            ++i_;
            skipSpace();
        }
        if (!at(QLatin1Char(']')))
            return false;
        ++i_;
        return true;
    }

    bool parsePseudo(Pseudo& pseudo)
    {
        ++i_;
        if (at(QLatin1Char(':'))) {
            ++i_;
            pseudo.element = true;
        }
        pseudo.name = name().toLower();
        if (pseudo.name.isEmpty())
            return false;
        static const QStringList legacyElements{QStringLiteral("before"), QStringLiteral("after"),
                                                QStringLiteral("first-line"), QStringLiteral("first-letter")};
        if (legacyElements.contains(pseudo.name))
            pseudo.element = true;
        if (!at(QLatin1Char('(')))
            return true;
        ++i_;
        static const QStringList takeSelectors{QStringLiteral("not"),         QStringLiteral("is"),
                                               QStringLiteral("where"),       QStringLiteral("matches"),
                                               QStringLiteral("-webkit-any"), QStringLiteral("-moz-any"),
                                               QStringLiteral("has")};
        if (takeSelectors.contains(pseudo.name)) {
            auto list = parseList(QLatin1Char(')'));
            if (!list && pseudo.name != QLatin1String("has"))
                return false;
            if (list) {
                pseudo.arguments = new QList<Complex>(*list);
                owned_.append(pseudo.arguments);
            }
            if (!list) { // :has() takes relative selectors; it never matches here, so its text is only skipped
                const qsizetype end = closingBracket(i_);
                if (end < 0)
                    return false;
                i_ = end;
            }
        } else {
            const qsizetype end = closingBracket(i_);
            if (end < 0)
                return false;
            pseudo.raw = s_.mid(i_, end - i_).trimmed();
            i_ = end;
        }
        if (!at(QLatin1Char(')')))
            return false;
        ++i_;
        return true;
    }

    // The ) that closes a bracket opened just before `from`, past any nested ones.
    qsizetype closingBracket(qsizetype from) const
    {
        int depth = 1;
        for (qsizetype i = from; i < s_.size(); ++i) {
            if (s_.at(i) == QLatin1Char('('))
                ++depth;
            else if (s_.at(i) == QLatin1Char(')') && --depth == 0)
                return i;
        }
        return -1;
    }

    QString s_;
    qsizetype i_ = 0;
    QList<QList<Complex>*> owned_;
};

int specificityOf(const QList<Complex>& list);

int specificityOf(const Complex& complex)
{
    int total = 0;
    for (const Compound& compound : complex.compounds) {
        total += 1000000 * int(compound.ids.size());
        total += 1000 * int(compound.classes.size() + compound.attributes.size());
        if (!compound.element.isEmpty() && compound.element != QLatin1String("*"))
            total += 1;
        for (const Pseudo& pseudo : compound.pseudos) {
            if (pseudo.element)
                total += 1;
            else if (pseudo.name == QLatin1String("where"))
                continue;
            else if (pseudo.arguments)
                total += specificityOf(*pseudo.arguments);
            else
                total += 1000;
        }
    }
    return total;
}

int specificityOf(const QList<Complex>& list)
{
    int best = 0;
    for (const Complex& complex : list)
        best = std::max(best, specificityOf(complex));
    return best;
}

// an+b matches the first child when some n >= 0 gives 1; the element is its parent's only child.
bool nthMatchesFirst(const QString& formula)
{
    QString f = formula.toLower().remove(QLatin1Char(' '));
    if (const qsizetype of = f.indexOf(QLatin1String("of")); of >= 0)
        f.truncate(of);
    if (f == QLatin1String("odd"))
        return true;
    if (f == QLatin1String("even"))
        return false;
    static const QRegularExpression form(QStringLiteral("^([+-]?\\d*)n([+-]\\d+)?$|^([+-]?\\d+)$"));
    const auto match = form.match(f);
    if (!match.hasMatch())
        return false;
    if (match.capturedLength(3) > 0)
        return match.captured(3).toInt() == 1;
    const QString aText = match.captured(1);
    const int a = aText.isEmpty() || aText == QLatin1String("+") ? 1 : aText == QLatin1String("-") ? -1 : aText.toInt();
    const int b = match.captured(2).toInt();
    if (a == 0)
        return b == 1;
    return (1 - b) % a == 0 && (1 - b) / a >= 0;
}

bool compoundMatches(const Compound& compound, const Element& element);

bool complexMatches(const Complex& complex, qsizetype part, const Element& element)
{
    if (!compoundMatches(complex.compounds.at(part), element))
        return false;
    if (part == 0)
        return true;
    switch (complex.combinators.at(part - 1).unicode()) {
    case '>':
        return element.parent && complexMatches(complex, part - 1, *element.parent);
    case ' ':
        for (const Element* up = element.parent; up; up = up->parent) {
            if (complexMatches(complex, part - 1, *up))
                return true;
        }
        return false;
    default:
        return false; // the element has no siblings
    }
}

bool listMatches(const QList<Complex>& list, const Element& element, int* specificity)
{
    bool any = false;
    int best = 0;
    for (const Complex& complex : list) {
        if (complexMatches(complex, complex.compounds.size() - 1, element)) {
            any = true;
            best = std::max(best, specificityOf(complex));
        }
    }
    if (specificity)
        *specificity = best;
    return any;
}

bool attributeMatches(const Attribute& attribute, const Element& element)
{
    if (!element.attributes.contains(attribute.name))
        return false;
    if (attribute.op.isNull())
        return true;
    const Qt::CaseSensitivity cs = attribute.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString have = element.attributes.value(attribute.name);
    const QString& want = attribute.value;
    switch (attribute.op.unicode()) {
    case '=':
        return have.compare(want, cs) == 0;
    case '~':
        return have.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(want, cs);
    case '|':
        return have.compare(want, cs) == 0 || have.startsWith(want + QLatin1Char('-'), cs);
    case '^':
        return !want.isEmpty() && have.startsWith(want, cs);
    case '$':
        return !want.isEmpty() && have.endsWith(want, cs);
    case '*':
        return !want.isEmpty() && have.contains(want, cs);
    default:
        return false;
    }
}

bool isFormElement(const Element& element)
{
    static const QStringList forms{QStringLiteral("button"), QStringLiteral("input"), QStringLiteral("select"),
                                   QStringLiteral("textarea")};
    return forms.contains(element.name);
}

bool pseudoMatches(const Pseudo& pseudo, const Element& element)
{
    if (pseudo.element)
        return false; // the element itself, never its ::before or ::after
    const QString& n = pseudo.name;
    if (n == QLatin1String("not"))
        return pseudo.arguments && !listMatches(*pseudo.arguments, element, nullptr);
    if (pseudo.arguments && n != QLatin1String("has"))
        return listMatches(*pseudo.arguments, element, nullptr);
    if (n == QLatin1String("root"))
        return element.parent == nullptr;
    if (n.startsWith(QLatin1String("first-")) || n.startsWith(QLatin1String("last-")) ||
        n.startsWith(QLatin1String("only-")))
        return n.endsWith(QLatin1String("child")) || n.endsWith(QLatin1String("of-type"));
    if (n.startsWith(QLatin1String("nth-")))
        return nthMatchesFirst(pseudo.raw);
    if (n == QLatin1String("enabled"))
        return isFormElement(element) && !element.states.contains(QStringLiteral("disabled"));
    if (n == QLatin1String("disabled"))
        return isFormElement(element) && element.states.contains(n);
    if (n == QLatin1String("-moz-focusring"))
        return element.states.contains(QStringLiteral("focus-visible"));
    if (n == QLatin1String("link") || n == QLatin1String("any-link"))
        return element.name == QLatin1String("a") && element.attributes.contains(QStringLiteral("href"));
    return element.states.contains(n);
}

bool compoundMatches(const Compound& compound, const Element& element)
{
    if (!compound.element.isEmpty() && compound.element != QLatin1String("*") && compound.element != element.name)
        return false;
    if (!compound.ids.isEmpty())
        return false; // the element has no id
    for (const QString& name : compound.classes) {
        if (!element.classes.contains(name))
            return false;
    }
    for (const Attribute& attribute : compound.attributes) {
        if (!attributeMatches(attribute, element))
            return false;
    }
    for (const Pseudo& pseudo : compound.pseudos) {
        if (!pseudoMatches(pseudo, element))
            return false;
    }
    return true;
}

// ---- Properties ------------------------------------------------------------

bool isInherited(const QString& property)
{
    static const QSet<QString> inherited{
        QStringLiteral("color"),           QStringLiteral("font-family"),    QStringLiteral("font-size"),
        QStringLiteral("font-weight"),     QStringLiteral("font-style"),     QStringLiteral("line-height"),
        QStringLiteral("letter-spacing"),  QStringLiteral("text-transform"), QStringLiteral("text-shadow"),
        QStringLiteral("text-align"),      QStringLiteral("white-space"),    QStringLiteral("word-spacing"),
        QStringLiteral("visibility"),      QStringLiteral("cursor"),         QStringLiteral("direction"),
        QStringLiteral("font-variant"),    QStringLiteral("font-stretch"),   QStringLiteral("-webkit-text-size-adjust"),
        QStringLiteral("text-size-adjust")};
    return inherited.contains(property);
}

const QStringList kSides{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"),
                         QStringLiteral("left")};
const QStringList kCorners{QStringLiteral("top-left"), QStringLiteral("top-right"), QStringLiteral("bottom-right"),
                           QStringLiteral("bottom-left")};

// One to four values given for top, right, bottom, left (or the four corners), CSS's way.
QStringList fourValues(const QStringList& values)
{
    switch (values.size()) {
    case 1:
        return {values[0], values[0], values[0], values[0]};
    case 2:
        return {values[0], values[1], values[0], values[1]};
    case 3:
        return {values[0], values[1], values[2], values[1]};
    default:
        return values.mid(0, 4);
    }
}

bool isBorderStyle(const QString& word)
{
    static const QStringList styles{QStringLiteral("none"),   QStringLiteral("hidden"), QStringLiteral("dotted"),
                                    QStringLiteral("dashed"), QStringLiteral("solid"),  QStringLiteral("double"),
                                    QStringLiteral("groove"), QStringLiteral("ridge"),  QStringLiteral("inset"),
                                    QStringLiteral("outset")};
    return styles.contains(word.toLower());
}

bool isLengthWord(const QString& word)
{
    static const QRegularExpression length(
        QStringLiteral(
            "^([+-]?(\\d+\\.?\\d*|\\.\\d+)(px|em|rem|pt|pc|in|cm|mm|q|vw|vh|ch|ex|%)?|(calc|min|max|clamp)\\(.*\\)|"
            "thin|medium|thick)$"),
        QRegularExpression::CaseInsensitiveOption);
    return length.match(word).hasMatch();
}

using Longhands = QList<std::pair<QString, QString>>;

// width style colour, in any order, each optional: border, border-top, outline.
Longhands lineShorthand(const QString& prefix, const QString& suffixSide, const QString& value)
{
    QString width = QStringLiteral("medium"), style = QStringLiteral("none"), colour = QStringLiteral("currentcolor");
    for (const QString& word : splitTopLevel(value, QLatin1Char(' '))) {
        if (isBorderStyle(word) || (prefix == QLatin1String("outline") && word.toLower() == QLatin1String("auto")))
            style = word.toLower();
        else if (isLengthWord(word))
            width = word;
        else
            colour = word;
    }
    return {{prefix + suffixSide + QStringLiteral("-width"), width},
            {prefix + suffixSide + QStringLiteral("-style"), style},
            {prefix + suffixSide + QStringLiteral("-color"), colour}};
}

Longhands fontShorthand(const QString& value)
{
    // [style] [variant] [weight] [stretch] size[/line-height] family
    static const QRegularExpression form(
        QStringLiteral("^((?:(?:normal|italic|oblique|small-caps|bold|bolder|lighter|\\d{3}|condensed|expanded|"
                       "semi-condensed|semi-expanded)\\s+)*)"
                       "([^\\s/]+)(?:\\s*/\\s*(\\S+))?\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = form.match(value.trimmed());
    if (!match.hasMatch())
        return {};
    QString weight = QStringLiteral("normal"), style = QStringLiteral("normal");
    for (const QString& word : match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString w = word.toLower();
        if (w == QLatin1String("italic") || w == QLatin1String("oblique"))
            style = w;
        else if (w == QLatin1String("bold") || w == QLatin1String("bolder") || w == QLatin1String("lighter") ||
                 w.front().isDigit())
            weight = w;
    }
    return {{QStringLiteral("font-style"), style},
            {QStringLiteral("font-weight"), weight},
            {QStringLiteral("font-size"), match.captured(2)},
            {QStringLiteral("line-height"), match.captured(3).isEmpty() ? QStringLiteral("normal") : match.captured(3)},
            {QStringLiteral("font-family"), match.captured(4)}};
}

Longhands backgroundShorthand(const QString& value)
{
    QString colour = QStringLiteral("transparent"), image = QStringLiteral("none");
    const QStringList layers = splitTopLevel(value, QLatin1Char(','));
    for (const QString& word : splitTopLevel(layers.isEmpty() ? QString() : layers.constLast(), QLatin1Char(' '))) {
        const QString lower = word.toLower();
        if (lower.contains(QLatin1String("gradient(")) || lower.startsWith(QLatin1String("url(")) ||
            lower.startsWith(QLatin1String("image(")))
            image = word;
        else if (bool ok = false; parseColour(word, Qt::black, &ok), ok)
            colour = word;
    }
    if (layers.size() > 1)
        image = layers.constFirst(); // the top layer; the style format draws one
    return {{QStringLiteral("background-color"), colour}, {QStringLiteral("background-image"), image}};
}

Longhands expand(const QString& property, const QString& value)
{
    const QStringList words = splitTopLevel(value, QLatin1Char(' '));
    const bool keyword =
        words.size() == 1 && QStringList{QStringLiteral("inherit"), QStringLiteral("initial"), QStringLiteral("unset"),
                                         QStringLiteral("revert"), QStringLiteral("revert-layer")}
                                 .contains(value.toLower());
    auto each = [&](const QStringList& names, const QStringList& values) {
        Longhands out;
        const QStringList four = keyword ? QStringList{value, value, value, value} : fourValues(values);
        for (qsizetype i = 0; i < names.size() && i < four.size(); ++i)
            out.append({names.at(i), four.at(i)});
        return out;
    };
    auto sides = [&](const QString& before, const QString& after) {
        QStringList names;
        for (const QString& side : kSides)
            names.append(before + side + after);
        return names;
    };
    if (property == QLatin1String("padding") || property == QLatin1String("margin"))
        return each(sides(property + QLatin1Char('-'), QString()), words);
    if (property == QLatin1String("border-width") || property == QLatin1String("border-style") ||
        property == QLatin1String("border-color"))
        return each(sides(QStringLiteral("border-"), property.mid(6)), words);
    if (property == QLatin1String("border-radius")) {
        QStringList names;
        for (const QString& corner : kCorners)
            names.append(QStringLiteral("border-") + corner + QStringLiteral("-radius"));
        // An elliptical radius "a / b" keeps its horizontal radii.
        const QString horizontal = value.section(QLatin1Char('/'), 0, 0).trimmed();
        return each(names, splitTopLevel(horizontal, QLatin1Char(' ')));
    }
    if (keyword) {
        if (property == QLatin1String("border"))
            return each(sides(QStringLiteral("border-"), QStringLiteral("-width")), {}) +
                   each(sides(QStringLiteral("border-"), QStringLiteral("-style")), {}) +
                   each(sides(QStringLiteral("border-"), QStringLiteral("-color")), {});
        return {{property, value}};
    }
    if (property == QLatin1String("border")) {
        Longhands out;
        for (const QString& side : kSides)
            out += lineShorthand(QStringLiteral("border"), QLatin1Char('-') + side, value);
        return out;
    }
    for (const QString& side : kSides) {
        if (property == QStringLiteral("border-") + side)
            return lineShorthand(QStringLiteral("border"), QLatin1Char('-') + side, value);
    }
    if (property == QLatin1String("outline"))
        return lineShorthand(QStringLiteral("outline"), QString(), value);
    if (property == QLatin1String("font"))
        return fontShorthand(value);
    if (property == QLatin1String("background"))
        return backgroundShorthand(value);
    return {{property, value}};
}

// ---- var() -------------------------------------------------------------------

// Replaces each var(--name[, fallback]) by the custom property's value, or its fallback; empty optional when
// a reference has neither (the declaration is then invalid where it is used).
std::optional<QString> substitute(const QString& text,
                                  const std::function<std::optional<QString>(const QString&)>& lookup)
{
    const qsizetype at = text.indexOf(QLatin1String("var("), 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    int depth = 1;
    qsizetype end = at + 4;
    qsizetype comma = -1;
    for (; end < text.size() && depth > 0; ++end) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 1 && comma < 0)
            comma = end;
    }
    if (depth != 0)
        return std::nullopt;
    const qsizetype close = end - 1;
    const QString name = text.mid(at + 4, (comma < 0 ? close : comma) - at - 4).trimmed();
    std::optional<QString> replacement = lookup(name);
    if (!replacement && comma >= 0)
        replacement = substitute(text.mid(comma + 1, close - comma - 1).trimmed(), lookup);
    if (!replacement)
        return std::nullopt;
    const std::optional<QString> rest = substitute(text.mid(end), lookup);
    if (!rest)
        return std::nullopt;
    return text.left(at) + *replacement + *rest;
}

// ---- Lengths -----------------------------------------------------------------

class LengthReader {
public:
    // With plainUnits, percentages and degrees count as plain numbers: calc() inside a colour's arguments.
    LengthReader(const QString& text, double fontSize, double rootFontSize, bool plainUnits = false)
        : s_(text.trimmed().toLower()), em_(fontSize), rem_(rootFontSize), plainUnits_(plainUnits)
    {
    }
    std::optional<double> read()
    {
        const std::optional<double> value = sum();
        skipSpace();
        if (!value || i_ != s_.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        while (i_ < s_.size() && s_.at(i_).isSpace())
            ++i_;
    }
    std::optional<double> sum()
    {
        std::optional<double> value = product();
        while (value) {
            skipSpace();
            if (i_ >= s_.size() || (s_.at(i_) != QLatin1Char('+') && s_.at(i_) != QLatin1Char('-')))
                break;
            const bool minus = s_.at(i_++) == QLatin1Char('-');
            const std::optional<double> right = product();
            if (!right)
                return std::nullopt;
            *value += minus ? -*right : *right;
        }
        return value;
    }
    std::optional<double> product()
    {
        std::optional<double> value = term();
        while (value) {
            skipSpace();
            if (i_ >= s_.size() || (s_.at(i_) != QLatin1Char('*') && s_.at(i_) != QLatin1Char('/')))
                break;
            const bool divide = s_.at(i_++) == QLatin1Char('/');
            const std::optional<double> right = term();
            if (!right || (divide && *right == 0))
                return std::nullopt;
            *value = divide ? *value / *right : *value * *right;
        }
        return value;
    }
    std::optional<double> term()
    {
        skipSpace();
        // min(), max() and clamp(): each argument a sum of its own.
        for (const char* name : {"min(", "max(", "clamp("}) {
            const QLatin1String function(name);
            if (!QStringView(s_).mid(i_).startsWith(function))
                continue;
            i_ += function.size();
            std::vector<double> arguments;
            while (true) {
                const std::optional<double> argument = sum();
                skipSpace();
                if (!argument || i_ >= s_.size())
                    return std::nullopt;
                arguments.push_back(*argument);
                if (s_.at(i_++) == QLatin1Char(')'))
                    break;
                if (s_.at(i_ - 1) != QLatin1Char(','))
                    return std::nullopt;
            }
            if (function == QLatin1String("clamp("))
                return arguments.size() == 3
                           ? std::optional(std::max(arguments[0], std::min(arguments[1], arguments[2])))
                           : std::nullopt;
            return function == QLatin1String("min(") ? *std::min_element(arguments.begin(), arguments.end())
                                                     : *std::max_element(arguments.begin(), arguments.end());
        }
        if (s_.mid(i_, 5) == QLatin1String("calc(") || (i_ < s_.size() && s_.at(i_) == QLatin1Char('('))) {
            i_ = s_.indexOf(QLatin1Char('('), i_) + 1;
            const std::optional<double> inner = sum();
            skipSpace();
            if (!inner || i_ >= s_.size() || s_.at(i_) != QLatin1Char(')'))
                return std::nullopt;
            ++i_;
            return inner;
        }
        static const QRegularExpression number(
            QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)(e[+-]?\\d+)?(px|rem|em|pt|pc|in|cm|mm|q|%|deg)?"));
        const auto match = number.match(QStringView(s_).mid(i_));
        if (!match.hasMatch())
            return std::nullopt;
        i_ += match.capturedLength();
        const QString unit = match.captured(3);
        double value = match.captured(0).left(match.capturedLength() - unit.size()).toDouble();
        if (plainUnits_)
            return unit.isEmpty() || unit == QLatin1String("%") || unit == QLatin1String("deg")
                       ? std::optional<double>(value)
                       : std::nullopt;
        if (unit == QLatin1String("rem"))
            value *= rem_;
        else if (unit == QLatin1String("em"))
            value *= em_;
        else if (unit == QLatin1String("pt"))
            value *= 96.0 / 72.0;
        else if (unit == QLatin1String("pc"))
            value *= 16;
        else if (unit == QLatin1String("in"))
            value *= 96;
        else if (unit == QLatin1String("cm"))
            value *= 96 / 2.54;
        else if (unit == QLatin1String("mm"))
            value *= 96 / 25.4;
        else if (unit == QLatin1String("q"))
            value *= 96 / 101.6;
        else if (unit == QLatin1String("%") || unit == QLatin1String("deg"))
            return std::nullopt; // a percentage needs a box to count in
        return value;
    }

    QString s_;
    double em_;
    double rem_;
    bool plainUnits_;
    qsizetype i_ = 0;
};

QString pixels(double value)
{
    return QString::number(std::round(value * 1000) / 1000, 'g', 10) + QStringLiteral("px");
}

// Every length in a value (a box-shadow list, a text-shadow) written in px.
QString lengthsInPixels(const QString& value, double fontSize, double rootFontSize)
{
    static const QRegularExpression length(QStringLiteral("(?<![\\w.#-])((calc|min|max|clamp)\\([^()]*(\\([^()]*\\)[^()"
                                                          "]*)*\\)|[+-]?(\\d+\\.?\\d*|\\.\\d+)(px|rem|em|pt))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = length.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        bool ok = false;
        const double px = lengthInPixels(match.captured(0), fontSize, rootFontSize, &ok);
        out += value.mid(last, match.capturedStart() - last) + (ok ? pixels(px) : match.captured(0));
        last = match.capturedEnd();
    }
    return out + value.mid(last);
}

double fontSizeInPixels(const QString& text, double parentSize, double rootSize)
{
    static const QHash<QString, double> keywords{{QStringLiteral("xx-small"), 9},  {QStringLiteral("x-small"), 10},
                                                 {QStringLiteral("small"), 13},    {QStringLiteral("medium"), 16},
                                                 {QStringLiteral("large"), 18},    {QStringLiteral("x-large"), 24},
                                                 {QStringLiteral("xx-large"), 32}, {QStringLiteral("xxx-large"), 48}};
    const QString t = text.trimmed().toLower();
    if (keywords.contains(t))
        return keywords.value(t);
    if (t == QLatin1String("smaller"))
        return parentSize / 1.2;
    if (t == QLatin1String("larger"))
        return parentSize * 1.2;
    if (t.endsWith(QLatin1Char('%')))
        return parentSize * t.chopped(1).toDouble() / 100;
    bool ok = false;
    const double px = lengthInPixels(t, parentSize, rootSize, &ok);
    return ok ? px : parentSize;
}

// ---- Colours -------------------------------------------------------------------

double channel(const QString& text, double scale)
{
    QString t = text.trimmed();
    if (t.contains(QLatin1String("calc("), Qt::CaseInsensitive)) {
        const std::optional<double> value = LengthReader(t, 16, 16, true).read();
        t = QString::number(value.value_or(0)) + (t.contains(QLatin1Char('%')) ? QStringLiteral("%") : QString());
    }
    if (t.endsWith(QLatin1Char('%')))
        return t.chopped(1).toDouble() / 100 * scale;
    return t.toDouble();
}

QStringList functionArguments(const QString& inner)
{
    // "1, 2, 3, .5", "1 2 3 / 50%"
    QString t = inner;
    t.replace(QLatin1Char('/'), QLatin1String(" / "));
    QStringList parts;
    for (const QString& piece : splitTopLevel(t.replace(QLatin1Char(','), QLatin1Char(' ')), QLatin1Char(' ')))
        parts.append(piece);
    return parts;
}

std::optional<QColor> mix(const QString& inner, const QColor& current)
{
    QStringList parts = splitTopLevel(inner, QLatin1Char(','));
    if (parts.size() != 3 || !parts.at(0).trimmed().toLower().startsWith(QLatin1String("in ")))
        return std::nullopt;
    struct Side {
        QColor colour;
        double percent = -1;
    };
    Side sides[2];
    for (int i = 0; i < 2; ++i) {
        QStringList words = splitTopLevel(parts.at(i + 1), QLatin1Char(' '));
        for (const QString& w : words) {
            if (w.endsWith(QLatin1Char('%')) && !w.contains(QLatin1Char('(')))
                sides[i].percent = w.chopped(1).toDouble();
            else {
                bool ok = false;
                sides[i].colour = parseColour(w, current, &ok);
                if (!ok)
                    return std::nullopt;
            }
        }
    }
    double p1 = sides[0].percent, p2 = sides[1].percent;
    if (p1 < 0 && p2 < 0)
        p1 = p2 = 50;
    else if (p1 < 0)
        p1 = 100 - p2;
    else if (p2 < 0)
        p2 = 100 - p1;
    const double total = p1 + p2;
    if (total <= 0)
        return std::nullopt;
    const double alphaScale = std::min(total, 100.0) / 100;
    p1 /= total;
    p2 /= total;
    // Mixed with premultiplied alpha, as CSS does.
    const QColor a = sides[0].colour, b = sides[1].colour;
    const double alpha = a.alphaF() * p1 + b.alphaF() * p2;
    auto mixChannel = [&](double x, double y) {
        return alpha > 0 ? (x * a.alphaF() * p1 + y * b.alphaF() * p2) / alpha : 0.0;
    };
    QColor out;
    out.setRgbF(float(mixChannel(a.redF(), b.redF())), float(mixChannel(a.greenF(), b.greenF())),
                float(mixChannel(a.blueF(), b.blueF())), float(alpha * alphaScale));
    return out;
}

std::optional<QColor> colourOf(const QString& text, const QColor& current)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("transparent"))
        return QColor(0, 0, 0, 0);
    if (t == QLatin1String("currentcolor"))
        return current;
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$"));
    if (hex.match(t).hasMatch()) {
        QString digits = t.mid(1);
        if (digits.size() <= 4) {
            QString wide;
            for (const QChar c : digits)
                wide += QString(2, c);
            digits = wide;
        }
        const uint value = digits.left(6).toUInt(nullptr, 16);
        const int alpha = digits.size() == 8 ? digits.mid(6).toInt(nullptr, 16) : 255;
        return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff, alpha);
    }
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open > 0 && t.endsWith(QLatin1Char(')'))) {
        const QString function = t.left(open);
        const QString inner = t.mid(open + 1, t.size() - open - 2);
        if (function == QLatin1String("color-mix"))
            return mix(inner, current);
        QStringList args = functionArguments(inner);
        double alpha = 1;
        if (const qsizetype slash = args.indexOf(QStringLiteral("/")); slash >= 0) {
            if (slash + 1 >= args.size())
                return std::nullopt;
            alpha = channel(args.at(slash + 1), 1);
            args = args.mid(0, slash);
        } else if (args.size() == 4) {
            alpha = channel(args.takeLast(), 1);
        }
        if (args.size() != 3)
            return std::nullopt;
        alpha = std::clamp(alpha, 0.0, 1.0);
        if (function == QLatin1String("rgb") || function == QLatin1String("rgba")) {
            QColor c;
            c.setRgbF(float(std::clamp(channel(args[0], 255) / 255, 0.0, 1.0)),
                      float(std::clamp(channel(args[1], 255) / 255, 0.0, 1.0)),
                      float(std::clamp(channel(args[2], 255) / 255, 0.0, 1.0)), float(alpha));
            return c;
        }
        if (function == QLatin1String("hsl") || function == QLatin1String("hsla")) {
            QString hue = args[0];
            hue.remove(QLatin1String("deg"));
            const double h = std::fmod(std::fmod(channel(hue, 1), 360) + 360, 360) / 360;
            QColor c;
            c.setHslF(float(h), float(std::clamp(channel(args[1], 1), 0.0, 1.0)),
                      float(std::clamp(channel(args[2], 1), 0.0, 1.0)), float(alpha));
            return c.toRgb();
        }
        return std::nullopt;
    }
    if (t == QLatin1String("rebeccapurple")) // the one CSS name that SVG's list lacks
        return QColor(102, 51, 153);
    if (!t.isEmpty() && t.front().isLetter() && QColor::isValidColorName(t))
        return QColor::fromString(t);
    return std::nullopt;
}

} // namespace

QStringList splitTopLevel(const QString& text, QChar separator)
{
    QStringList out;
    QString piece;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            piece += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        const bool splits = depth == 0 && (separator == QLatin1Char(' ') ? c.isSpace() : c == separator);
        if (splits) {
            if (!piece.trimmed().isEmpty())
                out.append(piece.trimmed());
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.trimmed().isEmpty())
        out.append(piece.trimmed());
    return out;
}

double lengthInPixels(const QString& text, double fontSize, double rootFontSize, bool* ok)
{
    // The widths of borders and outlines by name.
    static const QHash<QString, double> widths{
        {QStringLiteral("thin"), 1}, {QStringLiteral("medium"), 3}, {QStringLiteral("thick"), 5}};
    if (const auto named = widths.constFind(text.trimmed().toLower()); named != widths.cend()) {
        *ok = true;
        return *named;
    }
    const std::optional<double> value = LengthReader(text, fontSize, rootFontSize).read();
    *ok = value.has_value();
    return value.value_or(0);
}

QColor parseColour(const QString& text, const QColor& current, bool* ok)
{
    const std::optional<QColor> colour = colourOf(text, current);
    *ok = colour.has_value() && colour->isValid();
    return *ok ? *colour : QColor();
}

bool mediaApplies(const QStringList& conditions, const QString& scheme)
{
    static const QRegularExpression colourScheme(
        QStringLiteral("^(not\\s+)?\\(\\s*prefers-color-scheme\\s*:\\s*(\\w+)\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& condition : conditions) {
        const auto match = colourScheme.match(condition.trimmed());
        if (!match.hasMatch())
            return false;
        const bool wanted = match.captured(2).compare(scheme, Qt::CaseInsensitive) == 0;
        if (wanted == match.hasCaptured(1) && !match.captured(1).isEmpty())
            return false;
        if (!wanted && match.captured(1).isEmpty())
            return false;
    }
    return true;
}

bool selectorMatches(const QString& selectorList, const Element& element, int* specificity, bool* valid)
{
    SelectorParser parser(selectorList);
    const std::optional<QList<Complex>> list = parser.parseList();
    if (valid)
        *valid = list.has_value();
    return list && listMatches(*list, element, specificity);
}

struct Cascade::Data {
    struct Parsed {
        std::shared_ptr<SelectorParser> parser; // owns the lists of :not() and :is() in `list`
        std::optional<QList<Complex>> list;
    };
    QList<Rule> rules;
    std::vector<Parsed> selectors; // one for each rule, read once
    QString scheme;
};

Cascade::Cascade(QList<Rule> rules, QString scheme)
{
    auto data = std::make_shared<Data>();
    data->rules = std::move(rules);
    data->scheme = std::move(scheme);
    data->selectors.reserve(data->rules.size());
    for (const Rule& rule : data->rules) {
        auto parser = std::make_shared<SelectorParser>(rule.selectors);
        auto list = parser->parseList();
        data->selectors.push_back({std::move(parser), std::move(list)});
    }
    d_ = std::move(data);
}

bool Cascade::mentionsElement(const QString& name) const
{
    const QRegularExpression mention(QStringLiteral("(?<![\\w.#:-])") + QRegularExpression::escape(name) +
                                         QStringLiteral("(?![\\w-])"),
                                     QRegularExpression::CaseInsensitiveOption);
    return std::any_of(d_->rules.begin(), d_->rules.end(),
                       [&](const Rule& rule) { return mention.match(rule.selectors).hasMatch(); });
}

bool Cascade::mentionsClass(const QString& name) const
{
    const QRegularExpression mention(QStringLiteral("\\.") + QRegularExpression::escape(name) +
                                     QStringLiteral("(?![\\w-])"));
    return std::any_of(d_->rules.begin(), d_->rules.end(),
                       [&](const Rule& rule) { return mention.match(rule.selectors).hasMatch(); });
}

ComputedStyle Cascade::compute(const Element& element, const ComputedStyle* parent, QList<Problem>* problems) const
{
    struct Applied {
        const Declaration* declaration;
        int specificity;
        int order;
        int index;
    };
    QList<Applied> applied;
    for (qsizetype r = 0; r < d_->rules.size(); ++r) {
        const Rule& rule = d_->rules.at(r);
        const std::optional<QList<Complex>>& selectors = d_->selectors.at(r).list;
        int specificity = 0;
        if (!selectors || !mediaApplies(rule.media, d_->scheme) || !listMatches(*selectors, element, &specificity))
            continue;
        for (qsizetype i = 0; i < rule.declarations.size(); ++i)
            applied.append({&rule.declarations.at(i), specificity, rule.order, int(i)});
    }
    std::stable_sort(applied.begin(), applied.end(), [](const Applied& a, const Applied& b) {
        return std::tuple(a.declaration->important, a.specificity, a.order, a.index) <
               std::tuple(b.declaration->important, b.specificity, b.order, b.index);
    });

    ComputedStyle out;
    if (parent) {
        out.custom = parent->custom;
        out.rootFontSize = parent->rootFontSize;
    }
    // Custom properties first: the others read them.
    QHash<QString, const Declaration*> ownCustom;
    for (const Applied& a : applied) {
        const Declaration& d = *a.declaration;
        if (!d.property.startsWith(QLatin1String("--")))
            continue;
        const QString keyword = d.value.trimmed().toLower();
        if (keyword == QLatin1String("initial")) {
            out.custom.remove(d.property);
            ownCustom.remove(d.property);
        } else if (keyword == QLatin1String("inherit") || keyword == QLatin1String("unset")) {
            if (parent && parent->custom.contains(d.property))
                out.custom.insert(d.property, parent->custom.value(d.property));
            ownCustom.remove(d.property);
        } else {
            out.custom.insert(d.property, d.value);
            ownCustom.insert(d.property, &d);
        }
    }
    // Each of this element's own custom properties is substituted once; one met again while it is being
    // substituted is part of a loop, and every property on the loop is invalid.
    QHash<QString, int> state; // 1 being substituted, 2 done
    QStringList stack;
    QSet<QString> looped;
    std::function<std::optional<QString>(const QString&)> resolve = [&](const QString& name) -> std::optional<QString> {
        if (!out.custom.contains(name) || looped.contains(name))
            return std::nullopt;
        if (!ownCustom.contains(name) || state.value(name) == 2)
            return out.custom.value(name);
        if (state.value(name) == 1) {
            for (qsizetype i = stack.indexOf(name); i < stack.size(); ++i)
                looped.insert(stack.at(i));
            return std::nullopt;
        }
        state.insert(name, 1);
        stack.append(name);
        std::optional<QString> value = substitute(out.custom.value(name), resolve);
        stack.removeLast();
        state.insert(name, 2);
        if (!value || looped.contains(name)) {
            out.custom.remove(name);
            return std::nullopt;
        }
        out.custom.insert(name, *value);
        return value;
    };
    for (auto it = ownCustom.cbegin(); it != ownCustom.cend(); ++it)
        resolve(it.key());
    if (problems) {
        QStringList names(looped.cbegin(), looped.cend());
        names.sort();
        for (const QString& name : std::as_const(names)) {
            problems->append({ownCustom.value(name)->where,
                              QCoreApplication::translate("cli", "the custom property %1 refers to itself through "
                                                                 "var() (a loop)")
                                  .arg(name)});
        }
    }

    for (const Applied& a : applied) {
        const Declaration& d = *a.declaration;
        if (d.property.startsWith(QLatin1String("--")))
            continue;
        // A value that var() leaves empty or cannot fill is invalid where it is used: the property is unset.
        std::optional<QString> value = substitute(d.value, resolve);
        if (value && value->trimmed().isEmpty())
            value.reset();
        for (const auto& [longhand, text] : expand(d.property, value.value_or(QStringLiteral("unset"))))
            out.properties.insert(longhand, Value{text, d.where});
    }

    // Keywords, then inheritance. A font size of the element's own counts from its parent's.
    const double parentSize = parent ? parent->fontSize : 16;
    QString ownFontSize = out.properties.value(QStringLiteral("font-size")).text.trimmed().toLower();
    if (ownFontSize == QLatin1String("inherit") || ownFontSize == QLatin1String("unset") ||
        ownFontSize == QLatin1String("revert") || ownFontSize == QLatin1String("revert-layer"))
        ownFontSize.clear();
    else if (ownFontSize == QLatin1String("initial"))
        ownFontSize = QStringLiteral("medium");
    QSet<QString> names(out.properties.keyBegin(), out.properties.keyEnd());
    if (parent) {
        for (auto it = parent->properties.cbegin(); it != parent->properties.cend(); ++it)
            names.insert(it.key());
    }
    for (const QString& name : std::as_const(names)) {
        const QString keyword = out.properties.value(name).text.trimmed().toLower();
        const bool set = out.properties.contains(name);
        const bool reset = keyword == QLatin1String("unset") || keyword == QLatin1String("revert") ||
                           keyword == QLatin1String("revert-layer");
        if (keyword == QLatin1String("inherit") || ((!set || reset) && isInherited(name))) {
            if (parent && parent->properties.contains(name))
                out.properties.insert(name, parent->properties.value(name));
            else
                out.properties.remove(name);
        } else if (keyword == QLatin1String("initial") || reset) {
            out.properties.remove(name);
        }
    }
    out.fontSize = ownFontSize.isEmpty()
                       ? parentSize
                       : fontSizeInPixels(ownFontSize, parentSize, parent ? parent->rootFontSize : 16);
    if (!parent)
        out.rootFontSize = out.fontSize;
    if (!out.properties.contains(QStringLiteral("font-size")))
        out.properties.insert(QStringLiteral("font-size"), Value{});
    out.properties[QStringLiteral("font-size")].text = pixels(out.fontSize);
    for (auto it = out.properties.begin(); it != out.properties.end(); ++it) {
        if (it.key() != QLatin1String("font-family") && it.key() != QLatin1String("font-size"))
            it->text = lengthsInPixels(it->text, out.fontSize, out.rootFontSize);
    }
    return out;
}

} // namespace css
