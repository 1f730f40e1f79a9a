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

// A typed width moves every unit by the button's half width, a typed height keeps
// each picture box on its own centre; what is not a number is 0 and what is too
// large is the window's limit.
TEST(Geometry, SizeTextsPlaceEveryUnitAroundItsCentre)
{
    auto program = startProgram();
    Units& u = program->units();
    struct Axis {
        EditBox* Units::*box;
        int (*extent)(const QWidget*);
        int (*start)(const QWidget*);
    };
    const Axis width{&Units::编辑框宽度, unitWidth, unitLeft};
    const Axis height{&Units::编辑框高度, unitHeight, unitTop};
    struct Case {
        const Axis& axis;
        const char16_t* text;
        int extent, buttonStart;
        std::array<int, 4> boxStarts;
    };
    const Case cases[] = {
        {width, u"130", 130, 159, {143, 143, 143, 143}},
        {width, u"131", 131, 158, {142, 142, 142, 142}},
        {width, u"0", 0, 224, {208, 208, 208, 208}},
        {width, u"", 0, 224, {208, 208, 208, 208}},
        {width, u"abc", 0, 224, {208, 208, 208, 208}},
        {width, u"-", 0, 224, {208, 208, 208, 208}},
        {width, u"-40", 0, 224, {208, 208, 208, 208}},
        {width, u"12abc", 12, 218, {202, 202, 202, 202}},
        {width, u" １５", 15, 216, {200, 200, 200, 200}},
        {width, u"99999", 32627, -16089, {-16105, -16105, -16105, -16105}}, // truncated toward zero, not down
        {height, u"35", 35, 17, {25, 94, 163, 232}},
        {height, u"36", 36, 17, {25, 94, 163, 232}},
        {height, u"7", 7, 31, {39, 108, 177, 246}},
        {height, u"0", 0, 35, {43, 112, 181, 250}},
        {height, u"99999", 32627, -16278, {-16270, -16201, -16132, -16063}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE((&c.axis == &width ? "width " : "height ") + text.toStdString());
        (u.*c.axis.box)->setContent(text);
        EXPECT_EQ(c.axis.extent(u.按钮_示例), c.extent);
        EXPECT_EQ(c.axis.start(u.按钮_示例), c.buttonStart);
        const auto pictures = boxes(u);
        ASSERT_EQ(pictures.size(), c.boxStarts.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(c.axis.extent(pictures[i]), c.extent) << i;
            EXPECT_EQ(c.axis.start(pictures[i]), c.boxStarts[i]) << i;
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
