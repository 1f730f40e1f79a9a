#include "platform/caption_wrap.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace {
// The lines of one paragraph. A line breaks before the first character that
// would make it wider than the room, at the last blank before it when there is
// one; that character is found by measuring ever longer stretches, then
// halving, so that a line is measured a few times rather than once a character.
void wrapParagraph(QStringView paragraph, const QFontMetrics& metrics, int room, QStringList& lines)
{
    qsizetype start = 0;
    qsizetype carried = 0; // characters the line took over from the one before, never measured alone
    const auto wide = [&](qsizetype length) {
        return metrics.horizontalAdvance(paragraph.mid(start, length).toString()) > room;
    };
    for (;;) {
        // The first character is never measured alone: a line holds at least one.
        const qsizetype low = std::max<qsizetype>(2, carried + 1);
        const qsizetype high = paragraph.size() - start;
        qsizetype fits = low - 1; // a length known to need no break
        qsizetype over = low;     // then the shortest known too wide, once found
        for (qsizetype step = 1; over <= high && !wide(over); step *= 2) {
            fits = over;
            over = fits == high ? high + 1 : std::min(high, fits + step);
        }
        if (over > high) {
            lines << paragraph.mid(start).toString();
            return;
        }
        while (over - fits > 1) {
            const qsizetype middle = fits + (over - fits) / 2;
            (wide(middle) ? over : fits) = middle;
        }
        const QStringView line = paragraph.mid(start, over - 1);
        const QChar next = paragraph[start + over - 1];
        if (next == QLatin1Char(' ')) {
            lines << line.toString();
            start += over;
            carried = 0;
            continue;
        }
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) {
            lines << line.left(blank).toString();
            start += blank + 1;
            carried = over - blank - 1;
        } else {
            lines << line.toString();
            start += over - 1;
            carried = 1;
        }
    }
}
} // namespace

QString wrapCaption(const QString& caption, const QFont& font, int width)
{
    // A button is drawn in several looks and scales in a row: the last wrap serves them all.
    thread_local struct {
        QString caption;
        QFont font;
        int width = -1;
        QString lines;
    } last;
    if (last.width == width && last.caption == caption && last.font == font)
        return last.lines;
    const QFontMetrics metrics(font);
    const int room = std::max(1, width - 6);
    QStringList lines;
    for (const QStringView paragraph : QStringView(caption).split(QLatin1Char('\n')))
        wrapParagraph(paragraph, metrics, room, lines);
    last = {caption, font, width, lines.join(QLatin1Char('\n'))};
    return last.lines;
}
