#include "cli/css_sprites.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <numeric>

namespace {
QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString pixels(qreal value)
{
    return value == 0 ? QStringLiteral("0") : number(value) + QStringLiteral("px");
}

QString cssString(const QString& text)
{
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString htmlText(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// The selectors that show a look, from the table of looks.
QStringList selectorsOf(const QString& name, ButtonLook look)
{
    QStringList selectors;
    for (const QString& state : QString::fromLatin1(lookRow(look).cssStates).split(QLatin1Char(' ')))
        selectors << QLatin1Char('.') + name + state;
    return selectors;
}

QString backgroundImages(const SpriteButton& button)
{
    if (button.images.empty())
        return {};
    // The plain url() first, for browsers that know no image-set().
    QString lines = QStringLiteral("  background-image: url(%1);\n").arg(cssString(button.images.front().url));
    if (button.images.size() > 1) {
        QStringList set;
        for (const SpriteImage& image : button.images)
            set << QStringLiteral("url(%1) %2x").arg(cssString(image.url), number(image.scale));
        lines += QStringLiteral("  background-image: image-set(%1);\n").arg(set.join(QStringLiteral(", ")));
    }
    return lines;
}

QString buttonRules(const SpriteButton& button)
{
    const QString name = button.className;
    // The element takes the frame's whole room: a box that ends inside a device
    // pixel makes the browser stretch its background to the pixel's edge.
    const QSize step = button.step.isEmpty() ? button.size : button.step;
    const int width = step.width();
    const int height = step.height();
    QString css = QStringLiteral(".%1 {\n").arg(name);
    // Any element shows the button: a link in running text as well as a <button>.
    css += QStringLiteral("  display: inline-block;\n  box-sizing: content-box;\n");
    css += QStringLiteral("  width: %1;\n  height: %2;\n").arg(pixels(width), pixels(height));
    css += backgroundImages(button);
    css += QStringLiteral("  background-size: %1 %2;\n")
               .arg(pixels(width), pixels(qreal(height) * qreal(button.looks.size())));
    // Without a normal look in the sprite the first one stands for it.
    const auto normal = std::find(button.looks.begin(), button.looks.end(), ButtonLook::Normal);
    const qreal normalAt = normal == button.looks.end() ? 0 : qreal(normal - button.looks.begin());
    css += QStringLiteral("  background-repeat: no-repeat;\n  background-position: 0 %1;\n")
               .arg(pixels(-qreal(height) * normalAt));
    // The picture carries the caption: the element's own text is kept for
    // readers of the page but not drawn, and the browser adds no frame of its own.
    css += QStringLiteral("  background-color: transparent;\n  border: 0;\n  padding: 0;\n  margin: 0;\n"
                          "  appearance: none;\n  color: transparent;\n  font-size: 0;\n  line-height: 0;\n"
                          "  text-decoration: none;\n  overflow: hidden;\n  vertical-align: top;\n}\n");
    // The keyboard's place: a ring around the picture unless the sprite has a
    // look of its own for focus.
    const bool focusLook = std::any_of(button.looks.begin(), button.looks.end(), [](ButtonLook look) {
        return QLatin1String(lookRow(look).cssStates).contains(QLatin1String(":focus"));
    });
    if (!focusLook)
        css += QStringLiteral(".%1:focus-visible { outline: 2px solid #1a73e8; outline-offset: 2px; }\n").arg(name);
    // Later rules win at equal specificity: the looks come in the order of
    // their rank, so that disabled comes after :hover and :active, and hover after focus.
    std::vector<std::size_t> order(button.looks.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return lookRow(button.looks[a]).rank < lookRow(button.looks[b]).rank;
    });
    for (const std::size_t i : order) {
        if (button.looks[i] == ButtonLook::Normal)
            continue;
        css +=
            QStringLiteral("%1 { background-position: 0 %2; }\n")
                .arg(selectorsOf(name, button.looks[i]).join(QStringLiteral(", ")), pixels(-qreal(height) * qreal(i)));
    }
    // Where a look that wins over the focused one shows, the focus keeps its ring.
    if (focusLook) {
        QStringList over;
        for (const ButtonLook look : button.looks)
            if (look != ButtonLook::Disabled && lookRow(look).rank > lookRow(ButtonLook::Focused).rank)
                for (const QString& selector : selectorsOf(name, look))
                    over << selector + QStringLiteral(":focus-visible");
        if (!over.isEmpty())
            css += QStringLiteral("%1 { outline: 2px solid #1a73e8; outline-offset: 2px; }\n")
                       .arg(over.join(QStringLiteral(", ")));
        // Its own look draws the focus: the browser adds no ring of its own round it.
        css += QStringLiteral(".%1:focus-visible { outline: none; }\n").arg(name);
    }
    // A disabled link is not followed, and shows no hover or press of its own.
    css += QStringLiteral("%1 { pointer-events: none; cursor: default; }\n")
               .arg(selectorsOf(name, ButtonLook::Disabled).join(QStringLiteral(", ")));
    return css;
}
} // namespace

QSize spriteFrameStep(const QSize& size, const std::vector<qreal>& scales)
{
    auto whole = [&](int length) {
        for (int step = length;; ++step) {
            if (std::all_of(scales.begin(), scales.end(), [step](qreal scale) {
                    const qreal device = step * scale;
                    return std::abs(device - std::round(device)) < 1e-9;
                }))
                return step;
        }
    };
    return {whole(size.width()), whole(size.height())};
}

QString spriteClassName(const QString& outputPath)
{
    QString base = QFileInfo(outputPath).completeBaseName();
    static const QRegularExpression scaleMark(QStringLiteral("@[0-9.]+x$"));
    base.remove(scaleMark);
    QStringList parts;
    QString run;
    for (const char32_t c : base.toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
            run += QChar(char16_t(c));
        } else if (c >= U'A' && c <= U'Z') {
            run += QChar(char16_t(c - U'A' + U'a'));
        } else {
            if (!run.isEmpty())
                parts << run;
            run.clear();
            if (c >= 0x80)
                parts << QStringLiteral("u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    if (!run.isEmpty())
        parts << run;
    parts.prepend(QStringLiteral("btn"));
    return parts.join(QLatin1Char('-'));
}

QString relativeUrl(const QString& fromFolder, const QString& toFile)
{
    const QString relative = QDir(fromFolder).relativeFilePath(QFileInfo(toFile).absoluteFilePath());
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/@"));
}

QString spriteStyleSheet(const std::vector<SpriteButton>& buttons)
{
    QString css = QStringLiteral("/* Button sprites: one class per button. */\n");
    for (const SpriteButton& button : buttons)
        css += QLatin1Char('\n') + buttonRules(button);
    return css;
}

namespace {
// A toggle button that is on, where the sprite has the looks of one.
QString toggle(const SpriteButton& button)
{
    if (std::find(button.looks.begin(), button.looks.end(), ButtonLook::Checked) == button.looks.end())
        return {};
    return QStringLiteral("<button type=\"button\" class=\"%1\" aria-pressed=\"true\">%2</button>\n")
        .arg(button.className.toHtmlEscaped(), htmlText(button.caption));
}
} // namespace

QString spriteDemoPage(const std::vector<DemoRow>& rows, const QString& styleSheetUrl, const QString& title)
{
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<link rel=\"stylesheet\" href=\"%2\">\n"
                       // Every box a whole, even number of pixels high, so that the buttons
                       // lie on whole device pixels at a ratio of 1.5 as well.
                       "<style>\nbody { margin: 16px; background: #ffffff; color: #202020; "
                       "font: 14px/20px sans-serif; }\n"
                       "h1 { font-size: 20px; line-height: 28px; margin: 0 0 16px; }\n"
                       "h2 { font-size: 16px; line-height: 24px; margin: 0 0 8px; }\n"
                       ".row { display: flex; flex-wrap: wrap; gap: 16px 40px; margin: 0 0 24px; "
                       "align-items: flex-start; }\n"
                       ".sample { display: inline-flex; gap: 12px; align-items: flex-start; }\n"
                       ".text { flex-basis: 100%; margin: 0; }\n"
                       "code { color: #606060; line-height: 20px; }\n</style>\n</head>\n<body>\n"
                       "<h1>%1</h1>\n")
            .arg(htmlText(title), styleSheetUrl.toHtmlEscaped());
    for (const DemoRow& row : rows) {
        if (!row.heading.isEmpty())
            page += QStringLiteral("<h2>%1</h2>\n").arg(htmlText(row.heading));
        page += QStringLiteral("<div class=\"row\">\n");
        for (const SpriteButton& button : row.buttons) {
            const QString name = button.className.toHtmlEscaped();
            const QString caption = htmlText(button.caption);
            page += QStringLiteral(
                        "<span class=\"sample\">\n"
                        "<button type=\"button\" class=\"%1\" id=\"%1\">%2</button>\n"
                        "<button type=\"button\" class=\"%1\" disabled>%2</button>\n"
                        "%3<code>.%1</code>\n</span>\n"
                        "<p class=\"text\"><a href=\"#%1\" class=\"%1\" id=\"%1-link\">%2</a> as a link in a line "
                        "of text, and disabled: <a href=\"#%1\" class=\"%1 disabled\" "
                        "aria-disabled=\"true\">%2</a></p>\n")
                        .arg(name, caption, toggle(button));
        }
        page += QStringLiteral("</div>\n");
    }
    page += QStringLiteral("</body>\n</html>\n");
    return page;
}
