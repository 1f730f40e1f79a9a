// The caption and the font dialog: what lands in the font record and on the
// example button and the caption box, and the capture that always follows.

#include "preview/current_font.h"
#include "preview/font.h"
#include "support.h"

#include <QApplication>
#include <QFontDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next modal font dialog once it is up: the callback may look at
// it and change it; then it is accepted or rejected.
void answerFontDialog(bool accept, std::function<void(QFontDialog*)> change = {})
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, accept, change] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        if (change)
            change(dialog);
        accept ? dialog->accept() : dialog->reject();
    });
    poll->start(10);
}

int logicalDpi()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

TEST(Caption, EveryWriteChangesTheCaptionButNotThePictures)
{
    auto program = startProgram();
    Units& u = program->units();
    EXPECT_EQ(u.按钮_示例->caption(), "示例按钮");
    QTest::mouseClick(u.按钮3, Qt::LeftButton);
    const QByteArray pictures = u.图片框1正常->picture();
    u.编辑框1->setFocus();
    QTest::keyClick(u.编辑框1, 'X');
    EXPECT_EQ(u.按钮_示例->caption(), "示例按钮X");
    u.编辑框1->setContent(QString());
    EXPECT_EQ(u.按钮_示例->caption(), "");
    EXPECT_EQ(u.图片框1正常->picture(), pictures);
}

TEST(FontRecordToFont, PixelHeightWeightFlagsAndFace)
{
    struct Case {
        int pointSize;
        int bold, italic, strikeOut, underline;
        const char* face;
        const char* expectedFace;
    };
    const Case cases[] = {
        {9, 0, 0, 0, 0, "DejaVu Sans", "DejaVu Sans"},
        {20, 1, 1, 1, 1, "DejaVu Serif", "DejaVu Serif"},
        {12, 1, 0, 0, 0, "", "宋体"},
        {12, 0, 0, 0, 0, "0123456789012345678901234567890", "0123456789012345678901234567890"},
        {12, 0, 0, 0, 0, "01234567890123456789012345678901", "宋体"}, // 32 bytes is too long
        {12, 0, 0, 0, 0, "一二三四五六七八九十一二三四五六", "宋体"}, // so are 16 double-byte characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        FontRecord record;
        record.pointSize = c.pointSize;
        record.bold = c.bold;
        record.italic = c.italic;
        record.strikeOut = c.strikeOut;
        record.underline = c.underline;
        record.faceName = QString::fromUtf8(c.face);
        const QFont font = fontFromRecord(record);
        EXPECT_EQ(font.pixelSize(), qRound(c.pointSize * logicalDpi() / 72.0));
        EXPECT_EQ(font.weight(), c.bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(font.italic(), bool(c.italic));
        EXPECT_EQ(font.strikeOut(), bool(c.strikeOut));
        EXPECT_EQ(font.underline(), bool(c.underline));
        EXPECT_EQ(font.family(), QString::fromUtf8(c.expectedFace));
    }
}

TEST(Font, CancelBeforeAnyChoiceChangesNoFontAndStillCaptures)
{
    auto program = startProgram();
    Units& u = program->units();
    const QFont buttonFont = u.按钮_示例->font();
    const QFont editFont = u.编辑框1->font();
    answerFontDialog(false);
    QTest::mouseClick(u.按钮1, Qt::LeftButton);
    EXPECT_EQ(u.按钮_示例->font(), buttonFont);
    EXPECT_EQ(u.编辑框1->font(), editFont);
    EXPECT_EQ(CurrentFont->pointSize, 9);
    EXPECT_EQ(CurrentFont->faceName, "宋体");
    EXPECT_EQ(CurrentFont->bold, 0);
    EXPECT_FALSE(u.图片框4禁止->picture().isEmpty());
}

TEST(Font, AConfirmedChoiceLandsInTheRecordAndOnBothUnitsAndIsKeptForNextTime)
{
    auto program = startProgram();
    Units& u = program->units();
    const int editHeight = unitHeight(u.编辑框1);
    answerFontDialog(true, [](QFontDialog* dialog) {
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(28);
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setStrikeOut(true);
        chosen.setUnderline(true);
        dialog->setCurrentFont(chosen);
    });
    QTest::mouseClick(u.按钮1, Qt::LeftButton);

    ASSERT_TRUE(CurrentFont);
    EXPECT_EQ(CurrentFont->faceName, "DejaVu Serif");
    EXPECT_EQ(CurrentFont->pointSize, 28);
    EXPECT_EQ(CurrentFont->bold, 1);
    EXPECT_EQ(CurrentFont->italic, 1);
    EXPECT_EQ(CurrentFont->strikeOut, 1);
    EXPECT_EQ(CurrentFont->underline, 1);
    EXPECT_EQ(CurrentFont->angle, 0);
    for (QWidget* unit : {static_cast<QWidget*>(u.按钮_示例), static_cast<QWidget*>(u.编辑框1)}) {
        SCOPED_TRACE(unit->objectName().toStdString());
        const QFont font = unit->font();
        EXPECT_EQ(font.family(), "DejaVu Serif");
        EXPECT_EQ(font.pixelSize(), qRound(28 * logicalDpi() / 72.0));
        EXPECT_EQ(font.weight(), QFont::Bold);
        EXPECT_TRUE(font.italic());
        EXPECT_TRUE(font.strikeOut());
        EXPECT_TRUE(font.underline());
    }
    // The caption box grew to fit the taller font.
    const int grown = unitHeight(u.编辑框1);
    EXPECT_GT(grown, editHeight);
    EXPECT_GE(grown, QFontMetrics(u.编辑框1->font()).height());
    const QByteArray pictures = u.图片框1正常->picture();
    EXPECT_FALSE(pictures.isEmpty());

    // Cancelling next time opens on that choice, applies it again and captures again.
    QFont preset;
    answerFontDialog(false, [&](QFontDialog* dialog) { preset = dialog->currentFont(); });
    u.编辑框1->setContent(QStringLiteral("再来"));
    QTest::mouseClick(u.按钮1, Qt::LeftButton);
    EXPECT_EQ(preset.family(), "DejaVu Serif");
    EXPECT_TRUE(preset.bold());
    EXPECT_TRUE(preset.italic());
    EXPECT_TRUE(preset.underline());
    EXPECT_EQ(preset.pointSize(), 28);
    EXPECT_EQ(CurrentFont->pointSize, 28);
    EXPECT_NE(u.图片框1正常->picture(), pictures);

    // A smaller font leaves the grown box as it is.
    answerFontDialog(true, [](QFontDialog* dialog) {
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPointSize(8);
        dialog->setCurrentFont(small);
    });
    QTest::mouseClick(u.按钮1, Qt::LeftButton);
    EXPECT_EQ(CurrentFont->pointSize, 8);
    EXPECT_EQ(CurrentFont->bold, 0);
    EXPECT_EQ(u.编辑框1->font().family(), "DejaVu Sans");
    EXPECT_EQ(unitHeight(u.编辑框1), grown);
}

} // namespace
