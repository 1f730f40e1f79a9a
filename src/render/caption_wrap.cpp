#include "render/caption_wrap.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

QString wrapCaption(const QString& caption, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const int room = std::max(1, width - 6);
    QStringList lines;
    QString line;
    for (const QChar c : caption) {
        if (c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            continue;
        }
        const QString wider = line + c;
        if (!line.isEmpty() && metrics.horizontalAdvance(wider) > room) {
            const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
            if (c == QLatin1Char(' ')) {
                lines << line;
                line.clear();
                continue;
            }
            if (blank > 0) {
                lines << line.left(blank);
                line = line.mid(blank + 1) + c;
            } else {
                lines << line;
                line = c;
            }
        } else {
            line = wider;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}
