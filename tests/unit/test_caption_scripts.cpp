// Captions in scripts that need shaping: right to left, joined letters,
// conjuncts, stacked marks, and colour emoji, drawn by the real program.

#include "support.h"

#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The caption in a face, large, on the built-in style's light fill; its normal look.
QImage drawn(const QTemporaryDir& folder, const QString& caption, const QString& face)
{
    const ProgramRun run = runProgram({"render", "--text", caption, "--font", face + QStringLiteral(",40px"), "--size",
                                       "260x80", "--states", "normal", "--suffixes", "en", "--force", "-o", "c.png"},
                                      folder.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QImage image = QImage(folder.path() + QStringLiteral("/c_normal.png")).convertToFormat(QImage::Format_ARGB32);
    // Inside the border, which is as dark as the ink.
    return image.copy(4, 4, image.width() - 8, image.height() - 8);
}

bool ink(QRgb pixel)
{
    return qGray(pixel) < 110;
}

// The runs of columns that hold ink, left to right: each a glyph or a group of joined ones.
std::vector<QRect> inkRuns(const QImage& image)
{
    std::vector<QRect> runs;
    for (int x = 0; x < image.width(); ++x) {
        QRect column;
        for (int y = 0; y < image.height(); ++y) {
            if (ink(image.pixel(x, y)))
                column |= QRect(x, y, 1, 1);
        }
        if (column.isEmpty())
            continue;
        if (!runs.empty() && runs.back().right() == x - 1)
            runs.back() |= column;
        else
            runs.push_back(column);
    }
    return runs;
}

QRect inkBox(const QImage& image)
{
    QRect box;
    for (const QRect& run : inkRuns(image))
        box |= run;
    return box;
}

} // namespace

TEST(CaptionScripts, RightToLeftCaptionsStartAtTheRightAndArabicLettersJoin)
{
    QTemporaryDir folder;
    const QString face = QStringLiteral("DejaVu Sans");
    // The first letter typed is the wide one: read from the right it stands right of the narrow one.
    for (const char* caption : {"שו", "ب ا"}) {
        SCOPED_TRACE(caption);
        const std::vector<QRect> runs = inkRuns(drawn(folder, QString::fromUtf8(caption), face));
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_LT(runs[0].width() * 2, runs[1].width());
    }
    // Three behs joined are one stroke, narrower than the three standing alone.
    const std::vector<QRect> joined = inkRuns(drawn(folder, QString::fromUtf8("ببب"), face));
    const std::vector<QRect> alone = inkRuns(drawn(folder, QString::fromUtf8("ب ب ب"), face));
    EXPECT_EQ(joined.size(), 1u);
    EXPECT_EQ(alone.size(), 3u);
    ASSERT_FALSE(alone.empty());
    EXPECT_LT(joined.front().width(), alone.front().width() * 3);
}

TEST(CaptionScripts, DevanagariConjunctsAndThaiMarksAreShaped)
{
    QTemporaryDir folder;
    // क्ष is one conjunct glyph, not क with a virama beside ष.
    const QString devanagari = QStringLiteral("Lohit Devanagari");
    const int ka = inkBox(drawn(folder, QString::fromUtf8("क"), devanagari)).width();
    const int ssa = inkBox(drawn(folder, QString::fromUtf8("ष"), devanagari)).width();
    const int ksha = inkBox(drawn(folder, QString::fromUtf8("क्ष"), devanagari)).width();
    EXPECT_LT(ksha, (ka + ssa) * 8 / 10) << ka << " " << ssa << " " << ksha;
    // The vowel mark of กิ sits above its consonant, not beside it.
    const QString thai = QStringLiteral("Loma");
    const QRect consonant = inkBox(drawn(folder, QString::fromUtf8("ก"), thai));
    const QRect marked = inkBox(drawn(folder, QString::fromUtf8("กิ"), thai));
    EXPECT_LE(std::abs(marked.width() - consonant.width()), 2);
    EXPECT_LT(marked.top(), consonant.top() - 4);
}

TEST(CaptionScripts, AnEmojiIsDrawnInItsOwnColours)
{
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "no colour emoji face: Debian's fonts-noto-color-emoji has one";
    QTemporaryDir folder;
    // A thumb, which DejaVu Sans has no black and white form of.
    const QImage picture = drawn(folder, QString::fromUtf8("OK \xF0\x9F\x91\x8D"), QStringLiteral("DejaVu Sans"));
    // The caption is dark grey on a pale fill: only the face's own yellow is saturated.
    int yellow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
            yellow += pixel.hsvSaturation() > 150 && pixel.value() > 150 && pixel.hue() >= 30 && pixel.hue() <= 60;
        }
    }
    EXPECT_GT(yellow, 200);
}
