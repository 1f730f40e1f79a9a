#include "cli/css_sprites.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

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
    const int width = button.size.width();
    const int height = button.size.height();
    QString css = QStringLiteral(".%1 {\n").arg(name);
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
                          "  appearance: none;\n  color: transparent;\n  font-size: 0;\n  overflow: hidden;\n"
                          "  vertical-align: top;\n}\n");
    // Later rules win at equal specificity, so disabled comes after :hover and :active.
    for (std::size_t i = 0; i < button.looks.size(); ++i) {
        if (button.looks[i] == ButtonLook::Normal)
            continue;
        css +=
            QStringLiteral("%1 { background-position: 0 %2; }\n")
                .arg(selectorsOf(name, button.looks[i]).join(QStringLiteral(", ")), pixels(-qreal(height) * qreal(i)));
    }
    return css;
}
} // namespace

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

QString spriteDemoPage(const std::vector<DemoRow>& rows, const QString& styleSheetUrl, const QString& title)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<link rel=\"stylesheet\" href=\"%2\">\n"
                                  "<style>\nbody { margin: 16px; background: #ffffff; color: #202020; "
                                  "font: 14px sans-serif; }\n"
                                  ".row { display: flex; flex-wrap: wrap; gap: 16px 40px; margin: 8px 0 24px; }\n"
                                  ".sample { display: inline-flex; gap: 12px; align-items: center; }\n"
                                  "code { color: #606060; }\n</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(htmlText(title), styleSheetUrl.toHtmlEscaped());
    for (const DemoRow& row : rows) {
        if (!row.heading.isEmpty())
            page += QStringLiteral("<h2>%1</h2>\n").arg(htmlText(row.heading));
        page += QStringLiteral("<div class=\"row\">\n");
        for (const SpriteButton& button : row.buttons) {
            const QString name = button.className.toHtmlEscaped();
            const QString caption = htmlText(button.caption);
            page += QStringLiteral("<span class=\"sample\">\n"
                                   "<button type=\"button\" class=\"%1\" id=\"%1\">%2</button>\n"
                                   "<button type=\"button\" class=\"%1\" disabled>%2</button>\n"
                                   "<code>.%1</code>\n</span>\n")
                        .arg(name, caption);
        }
        page += QStringLiteral("</div>\n");
    }
    page += QStringLiteral("</body>\n</html>\n");
    return page;
}
