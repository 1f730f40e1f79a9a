// The example button and its pictures keep their centres whatever size is typed,
// slid or restored.

#include "preview/geometry.h"
#include "support.h"
#include "ui/look_units.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The picture boxes in the window's order, as its table of looks names them.
std::array<PicBox*, kLookUnits.size()> boxes(Units& u)
{
    std::array<PicBox*, kLookUnits.size()> all{};
    for (std::size_t i = 0; i < kLookUnits.size(); ++i)
        all[i] = u.*kLookUnits[i].pictureBox;
    return all;
}

TEST(Geometry, StartUpRecordsTheCentresAndAppliesTheDefaultSize)
{
    auto program = startProgram();
    Units& u = program->units();
    EXPECT_EQ(PreviewCentres.buttonCentreX, 224);
    EXPECT_EQ(PreviewCentres.buttonCentreY, 35);
    EXPECT_EQ(PreviewCentres.pictureCentreY[int(ButtonLook::Normal)], 43);
    EXPECT_EQ(PreviewCentres.pictureCentreY[int(ButtonLook::Hot)], 112);
    EXPECT_EQ(PreviewCentres.pictureCentreY[int(ButtonLook::Pressed)], 181);
    EXPECT_EQ(PreviewCentres.pictureCentreY[int(ButtonLook::Disabled)], 250);
    EXPECT_EQ(u.编辑框宽度->content(), "130");
    EXPECT_EQ(u.编辑框高度->content(), "35");
    EXPECT_EQ(u.按钮_示例->geometry(), QRect(159, 17, 130, 35));
    const int tops[] = {25, 94, 163, 232};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes(u)[i]->geometry(), QRect(143, tops[i], 130, 35)) << i;
        EXPECT_TRUE(boxes(u)[i]->picture().isEmpty()) << i;
    }
}

TEST(Geometry, WidthTextsPlaceEveryUnitByTheButtonsLimitedHalfWidth)
{
    auto program = startProgram();
    Units& u = program->units();
    struct Case {
        const char16_t* text;
        int width, buttonLeft, boxLeft;
    };
    const Case cases[] = {
        {u"130", 130, 159, 143},  {u"131", 131, 158, 142},
        {u"0", 0, 224, 208},      {u"", 0, 224, 208},
        {u"abc", 0, 224, 208},    {u"-", 0, 224, 208},
        {u"-40", 0, 224, 208},    {u"12abc", 12, 218, 202},
        {u" １５", 15, 216, 200}, {u"99999", 32627, -16089, -16105}, // truncated toward zero, not down
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        u.编辑框宽度->setContent(text);
        EXPECT_EQ(unitWidth(u.按钮_示例), c.width);
        EXPECT_EQ(unitLeft(u.按钮_示例), c.buttonLeft);
        for (PicBox* box : boxes(u)) {
            EXPECT_EQ(unitWidth(box), c.width);
            EXPECT_EQ(unitLeft(box), c.boxLeft);
        }
    }
}

TEST(Geometry, HeightTextsKeepEachBoxOnItsOwnCentre)
{
    auto program = startProgram();
    Units& u = program->units();
    struct Case {
        const char16_t* text;
        int height, buttonTop;
        int boxTops[4];
    };
    const Case cases[] = {
        {u"35", 35, 17, {25, 94, 163, 232}},
        {u"36", 36, 17, {25, 94, 163, 232}},
        {u"7", 7, 31, {39, 108, 177, 246}},
        {u"0", 0, 35, {43, 112, 181, 250}},
        {u"99999", 32627, -16278, {-16270, -16201, -16132, -16063}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        u.编辑框高度->setContent(text);
        EXPECT_EQ(unitHeight(u.按钮_示例), c.height);
        EXPECT_EQ(unitTop(u.按钮_示例), c.buttonTop);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(unitHeight(boxes(u)[i]), c.height);
            EXPECT_EQ(unitTop(boxes(u)[i]), c.boxTops[i]) << i;
        }
    }
}

TEST(Geometry, EveryKeystrokeResizesAndSizeChangesKeepTheOldPictures)
{
    auto program = startProgram();
    Units& u = program->units();
    QApplication::setActiveWindow(program->loaded->window.get());
    QTest::mouseClick(u.按钮3, Qt::LeftButton);
    const QByteArray before = u.图片框1正常->picture();
    ASSERT_FALSE(before.isEmpty());

    u.编辑框宽度->setContent(QString());
    u.编辑框宽度->setFocus();
    std::vector<int> widths;
    for (char key : {'1', '5', '0'}) {
        QTest::keyClick(u.编辑框宽度, key);
        widths.push_back(unitWidth(u.按钮_示例));
    }
    EXPECT_EQ(widths, (std::vector<int>{1, 15, 150}));
    EXPECT_EQ(unitWidth(u.图片框4禁止), 150);
    EXPECT_EQ(u.图片框1正常->picture(), before);
}

TEST(Geometry, SlidersWriteTheBoxesAndTheBoxesLeaveTheSlidersAlone)
{
    auto program = startProgram();
    Units& u = program->units();
    QApplication::setActiveWindow(program->loaded->window.get());
    u.滑块条1->setFocus();
    QTest::keyClick(u.滑块条1, Qt::Key_Right);
    EXPECT_EQ(u.编辑框宽度->content(), "131");
    EXPECT_EQ(unitWidth(u.按钮_示例), 131);
    QTest::keyClick(u.滑块条1, Qt::Key_PageUp);
    EXPECT_EQ(u.编辑框宽度->content(), "136");
    EXPECT_EQ(unitLeft(u.按钮_示例), 156);
    u.滑块条2->setFocus();
    QTest::keyClick(u.滑块条2, Qt::Key_End);
    EXPECT_EQ(u.编辑框高度->content(), "60");
    EXPECT_EQ(unitHeight(u.图片框2点燃), 60);

    u.编辑框宽度->setContent(QStringLiteral("80"));
    u.编辑框高度->setContent(QStringLiteral("20"));
    EXPECT_EQ(u.滑块条1->position(), 136);
    EXPECT_EQ(u.滑块条2->position(), 60);
}

TEST(Geometry, RestoringDefaultsResetsSlidersTextsAndSizesThenCaptures)
{
    auto program = startProgram();
    Units& u = program->units();
    u.滑块条1->setPosition(200);
    u.滑块条2->setPosition(50);
    u.编辑框宽度->setContent(QStringLiteral("77"));
    u.编辑框高度->setContent(QStringLiteral("44"));
    u.编辑框1->setContent(QStringLiteral("别的"));

    QTest::mouseClick(u.按钮_恢复默认, Qt::LeftButton);
    EXPECT_EQ(u.滑块条1->position(), 130);
    EXPECT_EQ(u.滑块条2->position(), 35);
    EXPECT_EQ(u.编辑框宽度->content(), "130");
    EXPECT_EQ(u.编辑框高度->content(), "35");
    EXPECT_EQ(u.按钮_示例->geometry(), QRect(159, 17, 130, 35));
    EXPECT_EQ(u.按钮_示例->caption(), "别的");
    for (PicBox* box : boxes(u)) {
        EXPECT_EQ(box->geometry(), QRect(143, box->y(), 130, 35));
        EXPECT_EQ(QImage::fromData(box->picture(), "BMP").size(), QSize(130, 35));
    }
}

} // namespace
