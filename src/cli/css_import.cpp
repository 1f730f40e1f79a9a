#include "cli/css_import.h"

#include "cli/css_cascade.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "platform/whole_file.h"
#include "style/engine/checker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <map>

namespace {

using css::ComputedStyle;
using css::Element;
using css::SourcePosition;

// A style sheet for buttons is far smaller; a larger file is refused before it is read.
constexpr qint64 kMaxCssFileSize = qint64(8) << 20;

// The looks of a button as the style format names its sections, and the element's state in each.
struct CssLook {
    const char* section;
    QStringList states;
    bool toggled; // a toggle button that is on: class "active", aria-pressed="true"
};

const QList<CssLook>& cssLooks()
{
    static const QList<CssLook> looks{
        {"button", {}, false},
        {"button:hover", {QStringLiteral("hover")}, false},
        {"button:pressed", {QStringLiteral("hover"), QStringLiteral("active")}, false},
        {"button:disabled", {QStringLiteral("disabled")}, false},
        {"button:focus",
         {QStringLiteral("focus"), QStringLiteral("focus-visible"), QStringLiteral("focus-within")},
         false},
        {"button:checked", {}, true},
        {"button:checked:hover", {QStringLiteral("hover")}, true},
        {"button:checked:pressed", {QStringLiteral("hover"), QStringLiteral("active")}, true},
    };
    return looks;
}

QString where(const SourcePosition& position)
{
    return QStringLiteral("%1:%2:%3").arg(position.file).arg(position.line).arg(position.column);
}

QString number(double value)
{
    return QString::number(std::round(value * 100) / 100, 'g', 8);
}

// The style format's colours: #rrggbb, or #aarrggbb with transparency.
QString colourText(const QColor& colour)
{
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}

// Reads the computed style of one look and says it in the style format's keys, noting what it cannot say.
class LookWriter {
public:
    LookWriter(const ComputedStyle& style, QStringList& warnings, QSet<QString>& warned)
        : style_(style), warnings_(warnings), warned_(warned)
    {
        bool ok = false;
        text_ = css::parseColour(value(QStringLiteral("color")), Qt::black, &ok);
        if (!ok)
            text_ = Qt::black;
    }

    // The keys of the look, in the order a person reads them.
    std::vector<std::pair<QString, QString>> keys()
    {
        std::vector<std::pair<QString, QString>> out;
        out.emplace_back(QStringLiteral("fill"), fill());
        addBorder(out);
        out.emplace_back(QStringLiteral("radius"), radius());
        out.emplace_back(QStringLiteral("text"), colourText(text_));
        out.emplace_back(QStringLiteral("font"), font());
        out.emplace_back(QStringLiteral("padding"), sides(QStringLiteral("padding-"), QString()));
        out.emplace_back(QStringLiteral("box-shadow"), shadows(QStringLiteral("box-shadow"), true));
        addOutline(out);
        out.emplace_back(QStringLiteral("text-shadow"), shadows(QStringLiteral("text-shadow"), false));
        out.emplace_back(QStringLiteral("letter-spacing"), letterSpacing());
        out.emplace_back(QStringLiteral("text-transform"), textTransform());
        out.emplace_back(QStringLiteral("opacity"), opacity());
        for (const char* side : {"min-width", "min-height"}) {
            const QString v = value(QLatin1String(side));
            if (!v.isEmpty() && v != QLatin1String("auto") && v != QLatin1String("0"))
                out.emplace_back(QLatin1String(side), pixelsOf(QLatin1String(side), v));
        }
        warnUnexpressed();
        return out;
    }

    QColor textColour() const { return text_; }

private:
    QString value(const QString& property) const { return style_.properties.value(property).text.trimmed(); }

    void warn(const QString& property, const QString& why)
    {
        const css::Value v = style_.properties.value(property);
        const QString line =
            QStringLiteral("%1: warning: %2: %3")
                .arg(v.where.file.isEmpty() ? QStringLiteral("(initial value)") : where(v.where), property, why);
        if (!warned_.contains(line)) {
            warned_.insert(line);
            warnings_.append(line);
        }
    }

    QColor colour(const QString& property, const QColor& fallback)
    {
        const QString v = value(property);
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const QColor c = css::parseColour(v, text_, &ok);
        if (!ok) {
            warn(property, QCoreApplication::translate("cli", "\"%1\" is not a colour the style format has; %2 is "
                                                              "used")
                               .arg(v, colourText(fallback)));
            return fallback;
        }
        return c;
    }

    double pixels(const QString& property, double fallback)
    {
        const QString v = value(property);
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const double px = css::lengthInPixels(v, style_.fontSize, style_.rootFontSize, &ok);
        if (!ok) {
            warn(property, QCoreApplication::translate("cli", "\"%1\" is not a length in pixels; %2 is used")
                               .arg(v, number(fallback)));
            return fallback;
        }
        return px;
    }

    QString pixelsOf(const QString& property, const QString&) { return number(pixels(property, 0)); }

    QString fill()
    {
        const QString image = value(QStringLiteral("background-image"));
        const QColor background = colour(QStringLiteral("background-color"), QColor(0, 0, 0, 0));
        if (!image.isEmpty() && image != QLatin1String("none")) {
            if (QString gradient = linearGradient(image); !gradient.isEmpty())
                return gradient;
            warn(QStringLiteral("background-image"),
                 QCoreApplication::translate("cli", "only linear gradients can be expressed; the background colour "
                                                    "is used"));
        }
        return background.alpha() == 0 ? QStringLiteral("none") : colourText(background);
    }

    // linear-gradient([ANGLE | to SIDE,] stops...) as the style format writes it; empty for any other image.
    QString linearGradient(const QString& image)
    {
        const QString lower = image.toLower();
        if (!lower.startsWith(QLatin1String("linear-gradient(")) || !lower.endsWith(QLatin1Char(')')))
            return {};
        QStringList parts = css::splitTopLevel(image.mid(16, image.size() - 17), QLatin1Char(','));
        double angle = 180;
        if (!parts.isEmpty()) {
            const QString first = parts.constFirst().trimmed().toLower();
            static const QHash<QString, double> sides{{QStringLiteral("to top"), 0},
                                                      {QStringLiteral("to right"), 90},
                                                      {QStringLiteral("to bottom"), 180},
                                                      {QStringLiteral("to left"), 270}};
            if (sides.contains(first)) {
                angle = sides.value(first);
                parts.removeFirst();
            } else if (first.endsWith(QLatin1String("deg")) || first.endsWith(QLatin1String("turn"))) {
                angle = first.endsWith(QLatin1String("turn")) ? first.chopped(4).toDouble() * 360
                                                              : first.chopped(3).toDouble();
                parts.removeFirst();
            } else if (first.startsWith(QLatin1String("to "))) {
                return {}; // a corner: its angle depends on the box
            }
        }
        QStringList stops;
        for (const QString& part : parts) {
            QStringList words = css::splitTopLevel(part, QLatin1Char(' '));
            if (words.isEmpty())
                return {};
            bool ok = false;
            const QColor c = css::parseColour(words.takeFirst(), text_, &ok);
            if (!ok)
                return {};
            QString stop = colourText(c);
            if (!words.isEmpty() && words.constFirst().endsWith(QLatin1Char('%')))
                stop += QLatin1Char(' ') + words.constFirst();
            stops.append(stop);
        }
        if (stops.size() < 2)
            return {};
        return QStringLiteral("linear-gradient(%1deg, %2)").arg(number(angle), stops.join(QStringLiteral(", ")));
    }

    void addBorder(std::vector<std::pair<QString, QString>>& out)
    {
        const QString style = value(QStringLiteral("border-top-style")).toLower();
        const double width = pixels(QStringLiteral("border-top-width"), 3);
        for (const char* part : {"width", "style", "color"}) {
            const QString top = value(QStringLiteral("border-top-") + QLatin1String(part));
            for (const char* side : {"right", "bottom", "left"}) {
                const QString property = QStringLiteral("border-%1-%2").arg(QLatin1String(side), QLatin1String(part));
                if (value(property) != top) {
                    warn(property, QCoreApplication::translate("cli", "the sides of a border differ; the top "
                                                                      "side's is used for all"));
                }
            }
        }
        if (style.isEmpty() || style == QLatin1String("none") || style == QLatin1String("hidden") || width <= 0) {
            out.emplace_back(QStringLiteral("border"), QStringLiteral("none"));
            out.emplace_back(QStringLiteral("border-width"), QStringLiteral("0"));
            return;
        }
        QString drawn = style;
        if (style != QLatin1String("solid") && style != QLatin1String("dashed") && style != QLatin1String("dotted")) {
            warn(QStringLiteral("border-top-style"),
                 QCoreApplication::translate("cli", "\"%1\" is drawn solid").arg(style));
            drawn = QStringLiteral("solid");
        }
        out.emplace_back(QStringLiteral("border"), colourText(colour(QStringLiteral("border-top-color"), text_)));
        out.emplace_back(QStringLiteral("border-width"), number(std::round(width)));
        out.emplace_back(QStringLiteral("border-style"), drawn);
    }

    QString radius()
    {
        QStringList corners;
        for (const char* corner : {"top-left", "top-right", "bottom-right", "bottom-left"})
            corners.append(
                number(std::round(pixels(QStringLiteral("border-%1-radius").arg(QLatin1String(corner)), 0))));
        if (corners.count(corners.constFirst()) == 4)
            return corners.constFirst();
        return corners.join(QLatin1Char(' '));
    }

    QString sides(const QString& before, const QString& after)
    {
        QStringList values;
        for (const char* side : {"top", "right", "bottom", "left"})
            values.append(number(pixels(before + QLatin1String(side) + after, 0)));
        if (values.count(values.constFirst()) == 4)
            return values.constFirst();
        if (values.at(0) == values.at(2) && values.at(1) == values.at(3))
            return values.at(0) + QLatin1Char(' ') + values.at(1);
        return values.join(QLatin1Char(' '));
    }

    QString font()
    {
        QString weight = value(QStringLiteral("font-weight")).toLower();
        if (weight == QLatin1String("normal"))
            weight = QStringLiteral("400");
        else if (weight == QLatin1String("bold") || weight == QLatin1String("bolder"))
            weight = QStringLiteral("700");
        else if (weight == QLatin1String("lighter"))
            weight = QStringLiteral("300");
        const QString style = value(QStringLiteral("font-style")).toLower();
        if (!style.isEmpty() && style != QLatin1String("normal"))
            warn(QStringLiteral("font-style"), QCoreApplication::translate("cli", "an upright face is used"));
        QString family = value(QStringLiteral("font-family"));
        if (family.isEmpty())
            family = QStringLiteral("sans-serif");
        const QString size = number(style_.fontSize) + QStringLiteral("px");
        return (weight.isEmpty() || weight == QLatin1String("400") ? QString() : weight + QLatin1Char(' ')) + size +
               QLatin1Char(' ') + family;
    }

    // box-shadow (inset allowed) or text-shadow (no spread): each shadow's lengths and colour.
    QString shadows(const QString& property, bool box)
    {
        const QString v = value(property);
        if (v.isEmpty() || v.toLower() == QLatin1String("none"))
            return QStringLiteral("none");
        QStringList out;
        for (const QString& shadow : css::splitTopLevel(v, QLatin1Char(','))) {
            QStringList lengths;
            QColor c = text_;
            bool inset = false;
            for (const QString& word : css::splitTopLevel(shadow, QLatin1Char(' '))) {
                bool ok = false;
                const double px = css::lengthInPixels(word, style_.fontSize, style_.rootFontSize, &ok);
                if (ok) {
                    lengths.append(number(px));
                } else if (word.toLower() == QLatin1String("inset") && box) {
                    inset = true;
                } else if (const QColor parsed = css::parseColour(word, text_, &ok); ok) {
                    c = parsed;
                } else {
                    warn(property, QCoreApplication::translate("cli", "\"%1\" cannot be expressed; left out").arg(v));
                    return QStringLiteral("none");
                }
            }
            while (lengths.size() < (box ? 4 : 3))
                lengths.append(QStringLiteral("0"));
            if (lengths.size() > (box ? 4 : 3)) {
                warn(property, QCoreApplication::translate("cli", "\"%1\" cannot be expressed; left out").arg(v));
                return QStringLiteral("none");
            }
            out.append((inset ? QStringLiteral("inset ") : QString()) + lengths.join(QLatin1Char(' ')) +
                       QLatin1Char(' ') + colourText(c));
        }
        if (!box && out.size() > 1) {
            warn(property, QCoreApplication::translate("cli", "only the first text shadow is drawn"));
            out = out.mid(0, 1);
        }
        return out.join(QStringLiteral(", "));
    }

    void addOutline(std::vector<std::pair<QString, QString>>& out)
    {
        QString style = value(QStringLiteral("outline-style")).toLower();
        const double width = pixels(QStringLiteral("outline-width"), 3);
        if (style.isEmpty() || style == QLatin1String("none") || width <= 0) {
            out.emplace_back(QStringLiteral("outline"), QStringLiteral("none"));
            return;
        }
        if (style != QLatin1String("solid")) {
            warn(QStringLiteral("outline-style"),
                 QCoreApplication::translate("cli", "\"%1\" is drawn solid").arg(style));
        }
        // "auto" is the browser's own focus ring: a ring of the text colour stands for it.
        const QColor c = style == QLatin1String("auto") ? text_ : colour(QStringLiteral("outline-color"), text_);
        out.emplace_back(QStringLiteral("outline"), number(std::round(width)) + QLatin1Char(' ') + colourText(c));
        out.emplace_back(QStringLiteral("outline-offset"), number(pixels(QStringLiteral("outline-offset"), 0)));
    }

    QString letterSpacing()
    {
        const QString v = value(QStringLiteral("letter-spacing")).toLower();
        return v.isEmpty() || v == QLatin1String("normal") ? QStringLiteral("0")
                                                           : number(pixels(QStringLiteral("letter-spacing"), 0));
    }

    QString textTransform()
    {
        QString v = value(QStringLiteral("text-transform")).toLower();
        if (v == QLatin1String("uppercase"))
            return v;
        if (!v.isEmpty() && v != QLatin1String("none"))
            warn(QStringLiteral("text-transform"), QCoreApplication::translate("cli", "\"%1\" is left out").arg(v));
        return QStringLiteral("none");
    }

    QString opacity()
    {
        const QString v = value(QStringLiteral("opacity"));
        if (v.isEmpty())
            return QStringLiteral("1");
        const double o = v.endsWith(QLatin1Char('%')) ? v.chopped(1).toDouble() / 100 : v.toDouble();
        return number(std::clamp(o, 0.0, 1.0));
    }

    // Each property that shapes a look but has no key is named once, where it was written.
    void warnUnexpressed()
    {
        static const QSet<QString> expressed{
            QStringLiteral("color"),          QStringLiteral("background-color"), QStringLiteral("background-image"),
            QStringLiteral("font-family"),    QStringLiteral("font-size"),        QStringLiteral("font-weight"),
            QStringLiteral("font-style"),     QStringLiteral("letter-spacing"),   QStringLiteral("text-transform"),
            QStringLiteral("text-shadow"),    QStringLiteral("box-shadow"),       QStringLiteral("opacity"),
            QStringLiteral("outline-width"),  QStringLiteral("outline-style"),    QStringLiteral("outline-color"),
            QStringLiteral("outline-offset"), QStringLiteral("min-width"),        QStringLiteral("min-height")};
        // What does not change a still picture of a button, or is the browser's own bookkeeping.
        static const QSet<QString> noPicture{QStringLiteral("display"),
                                             QStringLiteral("cursor"),
                                             QStringLiteral("user-select"),
                                             QStringLiteral("-webkit-user-select"),
                                             QStringLiteral("-moz-user-select"),
                                             QStringLiteral("-ms-user-select"),
                                             QStringLiteral("-webkit-appearance"),
                                             QStringLiteral("appearance"),
                                             QStringLiteral("-moz-appearance"),
                                             QStringLiteral("vertical-align"),
                                             QStringLiteral("box-sizing"),
                                             QStringLiteral("margin-top"),
                                             QStringLiteral("margin-right"),
                                             QStringLiteral("margin-bottom"),
                                             QStringLiteral("margin-left"),
                                             QStringLiteral("line-height"),
                                             QStringLiteral("-webkit-text-size-adjust"),
                                             QStringLiteral("text-size-adjust"),
                                             QStringLiteral("overflow"),
                                             QStringLiteral("overflow-x"),
                                             QStringLiteral("overflow-y"),
                                             QStringLiteral("white-space"),
                                             QStringLiteral("word-wrap"),
                                             QStringLiteral("overflow-wrap"),
                                             QStringLiteral("pointer-events"),
                                             QStringLiteral("touch-action"),
                                             QStringLiteral("position"),
                                             QStringLiteral("z-index"),
                                             QStringLiteral("text-rendering"),
                                             QStringLiteral("-webkit-font-smoothing"),
                                             QStringLiteral("-moz-osx-font-smoothing"),
                                             QStringLiteral("visibility"),
                                             QStringLiteral("direction"),
                                             QStringLiteral("font-variant"),
                                             QStringLiteral("font-stretch"),
                                             QStringLiteral("-webkit-tap-highlight-color"),
                                             QStringLiteral("will-change"),
                                             QStringLiteral("content"),
                                             QStringLiteral("word-spacing"),
                                             QStringLiteral("text-indent"),
                                             QStringLiteral("text-align"),
                                             QStringLiteral("font-feature-settings"),
                                             QStringLiteral("font-variation-settings"),
                                             QStringLiteral("font-kerning"),
                                             QStringLiteral("tab-size"),
                                             QStringLiteral("hyphens"),
                                             QStringLiteral("quotes"),
                                             QStringLiteral("list-style"),
                                             QStringLiteral("text-decoration-skip-ink"),
                                             QStringLiteral("-webkit-text-decoration-skip"),
                                             QStringLiteral("isolation"),
                                             QStringLiteral("contain"),
                                             QStringLiteral("outline-color"),
                                             QStringLiteral("align-items"),
                                             QStringLiteral("justify-content"),
                                             QStringLiteral("-webkit-touch-callout"),
                                             QStringLiteral("gap"),
                                             QStringLiteral("flex-shrink"),
                                             QStringLiteral("flex-grow"),
                                             QStringLiteral("text-wrap"),
                                             QStringLiteral("font-synthesis"),
                                             QStringLiteral("-ms-touch-action")};
        for (auto it = style_.properties.cbegin(); it != style_.properties.cend(); ++it) {
            const QString& property = it.key();
            // Where a background image goes says nothing without one.
            if (property.startsWith(QLatin1String("background-")) &&
                value(QStringLiteral("background-image")).isEmpty())
                continue;
            // A box that takes its size from its content, as every button does, is what a picture is too.
            const bool contentSized = (property == QLatin1String("width") || property == QLatin1String("height")) &&
                                      it->text == QLatin1String("auto");
            if (expressed.contains(property) || noPicture.contains(property) || contentSized ||
                property.startsWith(QLatin1String("border-")) || property.startsWith(QLatin1String("padding-")) ||
                property.startsWith(QLatin1String("transition")) || property.startsWith(QLatin1String("animation")) ||
                it->where.file.isEmpty())
                continue;
            const bool decorationLine =
                property == QLatin1String("text-decoration") || property == QLatin1String("text-decoration-line");
            if (property.startsWith(QLatin1String("text-decoration")) &&
                (!decorationLine || it->text == QLatin1String("none")))
                continue;
            warn(property,
                 QCoreApplication::translate("cli", "\"%1\" cannot be expressed in a style; left out").arg(it->text));
        }
    }

    const ComputedStyle& style_;
    QStringList& warnings_;
    QSet<QString>& warned_;
    QColor text_;
};

// Reads a CSS file as text: only a regular file, of a sane size, in UTF-8.
QString readCss(const QString& path, QStringList& errors)
{
    const QFileInfo info(path);
    auto refuse = [&](const QString& why) {
        errors.append(QStringLiteral("%1: %2").arg(path, why));
        return QString();
    };
    if (!info.exists())
        return refuse(QCoreApplication::translate("cli", "no such file"));
    if (!info.isFile())
        return refuse(QCoreApplication::translate("cli", "not a regular file"));
    if (info.size() > kMaxCssFileSize)
        return refuse(QCoreApplication::translate("cli", "larger than %1 MiB; a style sheet of buttons is far smaller")
                          .arg(kMaxCssFileSize >> 20));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QCoreApplication::translate("cli", "cannot be read (%1)").arg(file.errorString()));
    const QByteArray bytes = file.read(kMaxCssFileSize + 1);
    if (bytes.contains('\0'))
        return refuse(QCoreApplication::translate("cli", "not a CSS file (it holds NUL bytes)"));
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return refuse(QCoreApplication::translate("cli", "not a CSS file (not UTF-8 text)"));
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

// The plain look of the window's other kinds, made from the button's colours and font.
QStringList otherKinds(const ComputedStyle& body, const QColor& buttonText, const QString& buttonFill,
                       const QString& buttonRadius, const QString& buttonBorder, const QString& font)
{
    bool ok = false;
    QColor page = css::parseColour(body.properties.value(QStringLiteral("background-color")).text, Qt::white, &ok);
    if (!ok || page.alpha() < 255)
        page = Qt::white;
    QColor ink = css::parseColour(body.properties.value(QStringLiteral("color")).text, Qt::black, &ok);
    if (!ok)
        ink = Qt::black;
    const QColor rule = QColor::fromRgbF(float(page.redF() * 0.75 + ink.redF() * 0.25),
                                         float(page.greenF() * 0.75 + ink.greenF() * 0.25),
                                         float(page.blueF() * 0.75 + ink.blueF() * 0.25));
    const QColor groove =
        QColor::fromRgbF(float(page.redF() * 0.9 + ink.redF() * 0.1), float(page.greenF() * 0.9 + ink.greenF() * 0.1),
                         float(page.blueF() * 0.9 + ink.blueF() * 0.1));
    const QString accent = buttonFill == QLatin1String("none") ? buttonBorder : buttonFill;
    const QString p = colourText(page), i = colourText(ink), r = colourText(rule), g = colourText(groove);
    const QString t = colourText(buttonText);
    return {
        QStringLiteral("[base]\nfill = %1\ntext = %2\nborder = %3\nfont = %4\n").arg(p, i, r, font),
        QStringLiteral("[window]\nfill = %1\ntext = %2\n").arg(p, i),
        QStringLiteral("[label]\ntext = %1\n").arg(i),
        QStringLiteral("[edit]\nfill = %1\nborder = %2\ntext = %3\nradius = %4\n").arg(p, r, i, buttonRadius),
        QStringLiteral("[list]\nfill = %1\nborder = %2\ntext = %3\n").arg(p, r, i),
        QStringLiteral("[selection]\nfill = %1\ntext = %2\nborder = none\n").arg(accent, t),
        QStringLiteral("[checked]\nfill = %1\nborder = %1\nmark = %2\n").arg(accent, t),
        QStringLiteral("[group]\nfill = none\nborder = %1\nradius = %2\n").arg(r, buttonRadius),
        QStringLiteral("[groove]\nfill = %1\nborder = none\nmark = %2\n").arg(g, r),
        QStringLiteral("[scrollbar]\nfill = %1\nborder = none\n").arg(g),
        QStringLiteral("[scrollbar-handle]\nfill = %1\nborder = none\nmark = %2\n").arg(r, i),
    };
}

} // namespace

CssImportResult importCss(const CssImportRequest& request)
{
    CssImportResult result;
    QList<css::Rule> rules;
    for (const QString& path : request.files) {
        const qsizetype faults = result.errors.size();
        const QString text = readCss(path, result.errors);
        if (result.errors.size() > faults)
            continue;
        css::StyleSheet sheet = css::parseStyleSheet(text, path, int(rules.size()));
        for (const css::Problem& problem : sheet.errors)
            result.warnings.append(QStringLiteral("%1: warning: %2").arg(where(problem.where), problem.message));
        if (sheet.rules.isEmpty()) {
            result.errors.append(
                QStringLiteral("%1: %2").arg(path, QCoreApplication::translate("cli", "not CSS: it holds no rules")));
            continue;
        }
        rules += sheet.rules;
    }
    if (!result.errors.isEmpty())
        return result;
    const css::Cascade cascade(rules, request.scheme);
    const QString elementText = QStringLiteral("<%1 class=\"%2\">").arg(request.element, request.classes.join(' '));
    QStringList unknown;
    for (const QString& name : request.classes) {
        if (!cascade.mentionsClass(name))
            unknown.append(name);
    }
    const bool named =
        request.classes.isEmpty() ? cascade.mentionsElement(request.element) : unknown.size() < request.classes.size();
    if (!named) {
        result.errors.append(
            QStringLiteral("%1: %2").arg(request.files.join(QStringLiteral(", ")),
                                         QCoreApplication::translate("cli", "no rule matches %1").arg(elementText)));
        return result;
    }
    for (const QString& name : unknown) {
        result.warnings.append(
            QStringLiteral("%1: warning: %2")
                .arg(request.files.join(QStringLiteral(", ")),
                     QCoreApplication::translate("cli", "no rule names the class \"%1\"").arg(name)));
    }

    QList<css::Problem> problems;
    const Element html{QStringLiteral("html"), {}, {}, {}, nullptr};
    const ComputedStyle htmlStyle = cascade.compute(html, nullptr, &problems);
    const Element body{QStringLiteral("body"), {}, {}, {}, &html};
    const ComputedStyle bodyStyle = cascade.compute(body, &htmlStyle, &problems);

    QSet<QString> warned;
    QStringList sections;
    QString font, fill, radius, border;
    QHash<QString, QString> restingKeys;
    std::optional<QColor> normalText; // of the resting look, which the other kinds are made from
    for (const CssLook& look : cssLooks()) {
        Element element{request.element, request.classes, {}, {}, &body};
        for (const QString& state : look.states)
            element.states.insert(state);
        if (look.states.contains(QStringLiteral("disabled")))
            element.attributes.insert(QStringLiteral("disabled"), QString());
        if (look.toggled) {
            element.classes.append(QStringLiteral("active"));
            element.attributes.insert(QStringLiteral("aria-pressed"), QStringLiteral("true"));
        }
        if (request.element == QLatin1String("a"))
            element.attributes.insert(QStringLiteral("href"), QStringLiteral("#"));
        const ComputedStyle style = cascade.compute(element, &bodyStyle, &problems);
        LookWriter writer(style, result.warnings, warned);
        QString section = QStringLiteral("[%1]\n").arg(QLatin1String(look.section));
        for (const auto& [key, value] : writer.keys()) {
            // The other looks fall back on the resting one: they say only what differs from it.
            if (normalText && restingKeys.value(key) == value)
                continue;
            if (!normalText)
                restingKeys.insert(key, value);
            section += key + QStringLiteral(" = ") + value + QLatin1Char('\n');
            if (!normalText) {
                if (key == QLatin1String("font"))
                    font = value;
                else if (key == QLatin1String("fill"))
                    fill = value;
                else if (key == QLatin1String("radius"))
                    radius = value;
                else if (key == QLatin1String("border"))
                    border = value;
            }
        }
        if (!normalText)
            normalText = writer.textColour();
        sections.append(section);
    }
    for (const css::Problem& problem : problems) {
        const QString line = QStringLiteral("%1: error: %2").arg(where(problem.where), problem.message);
        if (!result.errors.contains(line))
            result.errors.append(line);
    }
    if (!result.errors.isEmpty())
        return result;

    QString text = QStringLiteral(".SHE 1\n# %1\n# for %2, by tavrinel import-css.\nname = %3\n\n")
                       .arg(request.source, elementText, request.name);
    text += otherKinds(bodyStyle, *normalText, fill, radius.section(QLatin1Char(' '), 0, 0), border, font)
                .join(QLatin1Char('\n'));
    text += QLatin1Char('\n') + sections.join(QLatin1Char('\n'));
    result.style = text.toUtf8();
    // What is written must be a style the engine takes.
    for (const she::Diagnostic& diagnostic : she::checkStyle(result.style)) {
        if (diagnostic.severity == she::Diagnostic::Severity::Error) {
            result.errors.append(she::diagnosticLine(QStringLiteral("(the style made)"), diagnostic));
            result.style.clear();
        }
    }
    return result;
}

int runImportCss(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "cli", "Writes a style whose button looks are what a browser computes for one element of the given CSS "
               "files in each look (resting, :hover, :active, :disabled, :focus-visible and, with class "
               "\"active\", toggled on), and whose other kinds are a plain look made from its font and colours. "
               "What the style format cannot express is named in a warning."));
    const QCommandLineOption classOption(
        QStringLiteral("class"),
        QCoreApplication::translate("cli", "the element's classes, as in its class attribute (none for a "
                                           "framework that dresses bare elements)"),
        QStringLiteral("CLASSES"));
    const QCommandLineOption elementOption(QStringLiteral("element"),
                                           QCoreApplication::translate("cli", "the element's name (default: button)"),
                                           QStringLiteral("NAME"), QStringLiteral("button"));
    const QCommandLineOption schemeOption(
        QStringLiteral("scheme"),
        QCoreApplication::translate("cli", "the colour scheme @media (prefers-color-scheme) rules ask for: light or "
                                           "dark (default: light)"),
        QStringLiteral("light|dark"), QStringLiteral("light"));
    const QCommandLineOption nameOption(
        QStringLiteral("name"), QCoreApplication::translate("cli", "the style's name (default: the file's name)"),
        QStringLiteral("NAME"));
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                          QCoreApplication::translate("cli", "the style file to write"),
                                          QStringLiteral("STYLE.she"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QCoreApplication::translate("cli", "replace an existing style file"));
    parser.addOptions({classOption, elementOption, schemeOption, nameOption, outputOption, force});
    parser.addPositionalArgument(QStringLiteral("FILE.css"), QCoreApplication::translate("cli", "CSS files"),
                                 QStringLiteral("FILE.css..."));
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QString command = arguments.constFirst().section(QLatin1Char(' '), -1);
    CssImportRequest request;
    request.files = parser.positionalArguments();
    if (request.files.isEmpty())
        throw UsageError{command, QCoreApplication::translate("cli", "no CSS file given; see --help")};
    // A framework that dresses bare elements needs no class: --class "" or none at all.
    request.classes = parser.value(classOption).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    request.element = parser.value(elementOption).trimmed().toLower();
    static const QRegularExpression elementName(QStringLiteral("^[a-z][a-z0-9-]*$"));
    if (!elementName.match(request.element).hasMatch())
        throw UsageError{parser.value(elementOption), QCoreApplication::translate("cli", "not an element name")};
    request.scheme = parser.value(schemeOption).toLower();
    if (request.scheme != QLatin1String("light") && request.scheme != QLatin1String("dark"))
        throw UsageError{parser.value(schemeOption), QCoreApplication::translate("cli", "the scheme is light or dark")};
    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        throw UsageError{QStringLiteral("-o"), QCoreApplication::translate("cli", "give the style file to write")};
    const QFileInfo target(output);
    if (!target.absoluteDir().exists())
        throw UsageError{output, QCoreApplication::translate("cli", "its folder does not exist")};
    if ((target.exists() || target.isSymLink()) && !parser.isSet(force))
        throw UsageError{output, QCoreApplication::translate("cli", "already exists; --force replaces it")};
    if (target.exists() && !target.isFile())
        throw UsageError{output, QCoreApplication::translate("cli", "is not a file and is left alone")};
    request.name = parser.isSet(nameOption) ? parser.value(nameOption).simplified() : target.completeBaseName();
    QStringList names;
    for (const QString& file : request.files)
        names.append(QFileInfo(file).fileName());
    request.source = QCoreApplication::translate("cli", "Imported from %1").arg(names.join(QStringLiteral(", ")));

    const CssImportResult result = importCss(request);
    for (const QString& line : result.warnings)
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    if (!result.errors.isEmpty()) {
        for (const QString& line : result.errors) {
            if (line.contains(QLatin1String(": error: ")))
                std::fprintf(stderr, "%s\n", qUtf8Printable(line));
            else
                printProblem(line.section(QStringLiteral(": "), 0, 0), line.section(QStringLiteral(": "), 1));
        }
        return kExitFaults;
    }
    if (const WriteResult written = writeWholeFile(output, result.style); !written) {
        printProblem(output, QCoreApplication::translate("cli", "cannot be written (%1)").arg(written.detail));
        return kExitFaults;
    }
    return kExitSuccess;
}
