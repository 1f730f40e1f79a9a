// The caption's lines: the wrap that measures a line a few times must break
// exactly where measuring after every character breaks.

#include "platform/caption_wrap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The plain rule, one measurement per character.
QString wrapOneByOne(const QString& caption, const QFont& font, int width)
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

TEST(CaptionWrap, BreaksWhereMeasuringEveryCharacterBreaks)
{
    const QString pieces[] = {QStringLiteral("OK"),
                              QStringLiteral(" "),
                              QStringLiteral("  "),
                              QStringLiteral("示例按钮"),
                              QStringLiteral("Save all files"),
                              QStringLiteral("\n"),
                              QStringLiteral("Wwwwwwwwwwwwwwwwwwwwwwww"),
                              QStringLiteral("i"),
                              QStringLiteral("确定")};
    QRandomGenerator random(26);
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPixelSize(17);
    for (const QFont& font : {QApplication::font(), bold}) {
        for (const int width : {1, 7, 40, 130, 300}) {
            for (int sample = 0; sample < 60; ++sample) {
                QString caption;
                const int count = int(random.bounded(1, 40));
                for (int i = 0; i < count; ++i)
                    caption += pieces[random.bounded(int(std::size(pieces)))];
                ASSERT_EQ(wrapCaption(caption, font, width), wrapOneByOne(caption, font, width))
                    << caption.toStdString() << " at " << width;
            }
        }
    }
    EXPECT_EQ(wrapCaption(QString(), QApplication::font(), 130), QString());
}

} // namespace
