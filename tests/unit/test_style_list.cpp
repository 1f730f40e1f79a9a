// Choosing a style in the list: the path shown, the readout cleared, the style
// applied and the pictures retaken, by mouse and by keyboard.

#include "style/engine_binding.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void writeStyle(const QString& path, const char* window)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(".SHE 1\n[window]\nfill = ") + window + "\n[button]\nfill = " + window + "\n");
}

TEST(StyleList, EverySelectionShowsAppliesAndCaptures)
{
    auto program = startProgram(false);
    writeStyle(program->path("yangshi/a.she"), "#203040");
    writeStyle(program->path("yangshi/b.she"), "#c0d0e0");
    runCreatedAndShow(*program->loaded);
    Units& u = program->units();
    QApplication::setActiveWindow(program->loaded->window.get());
    FileBox* list = u.文件框1;
    ASSERT_EQ(list->count(), 3);
    for (EditBox* box : {u.编辑框R, u.编辑框G, u.编辑框B})
        box->setContent(QStringLiteral("12"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(u.标签_当前皮肤->caption(), program->path("yangshi/a.she"));
    for (EditBox* box : {u.编辑框R, u.编辑框G, u.编辑框B})
        EXPECT_EQ(box->content(), "");
    const QByteArray first = u.图片框1正常->picture();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), list);

    // A new caption tells the next pictures from these, whatever the styles look like.
    u.编辑框1->setContent(QStringLiteral("第二"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(u.标签_当前皮肤->caption(), program->path("yangshi/b.she"));
    EXPECT_NE(u.图片框1正常->picture(), first) << "the pictures were not retaken";
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(u.标签_当前皮肤->caption(), program->path("yangshi/052.jpg"));
}

TEST(StyleList, AVanishedFileIsStillHandedOnWithoutAMessageBox)
{
    auto program = startProgram(false);
    writeStyle(program->path("yangshi/gone.she"), "#102030");
    runCreatedAndShow(*program->loaded);
    Units& u = program->units();
    ASSERT_EQ(u.文件框1->count(), 2);
    QFile::remove(program->path("yangshi/gone.she"));
    QTest::mouseClick(u.文件框1->viewport(), Qt::LeftButton, {},
                      u.文件框1->visualItemRect(u.文件框1->item(1)).center());
    EXPECT_EQ(u.标签_当前皮肤->caption(), QStringLiteral("未应用：") + StyleLastError());
    EXPECT_TRUE(StyleLastError().startsWith(QStringLiteral("cannot be read"))) << StyleLastError().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(u.图片框2点燃->picture().isEmpty());
}

TEST(StyleList, ARefusedFileIsShownAsNotAppliedWithTheEnginesReason)
{
    auto program = startProgram(false);
    writeStyle(program->path("yangshi/a-good.she"), "#203040");
    QFile(program->path("yangshi/b-empty.she")).open(QIODevice::WriteOnly);
    QFile large(program->path("yangshi/c-large.she"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(".SHE 1\n") + QByteArray(1100 * 1024, ' '));
    large.close();
    runCreatedAndShow(*program->loaded);
    Units& u = program->units();
    FileBox* list = u.文件框1;
    ASSERT_EQ(list->count(), 4);
    Label* current = u.标签_当前皮肤;
    const QRect space = current->geometry();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(current->caption(), program->path("yangshi/a-good.she"));
    const QByteArray applied = u.图片框1正常->picture();
    for (const char* refused : {"yangshi/b-empty.she", "yangshi/c-large.she"}) {
        SCOPED_TRACE(refused);
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->selectedFile(), QFileInfo(program->path(refused)).fileName());
        const QString whole = current->toolTip().isEmpty() ? current->caption() : current->toolTip();
        EXPECT_EQ(whole, QStringLiteral("未应用：") + StyleLastError());
        EXPECT_FALSE(StyleLastError().isEmpty());
        EXPECT_TRUE(current->caption().startsWith(QStringLiteral("未应用："))) << current->caption().toStdString();
        EXPECT_LE(current->fontMetrics().horizontalAdvance(current->caption()), current->contentsRect().width());
        EXPECT_EQ(current->geometry(), space);
        // The look in force is still the good one.
        EXPECT_EQ(u.图片框1正常->picture(), applied);
    }
    EXPECT_TRUE(current->caption().endsWith(QStringLiteral("larger than 1024 KiB")))
        << current->caption().toStdString();
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(current->caption(), program->path("yangshi/052.jpg"));
    EXPECT_EQ(current->toolTip(), QString());
}

TEST(StyleList, ClickingTheExampleButtonFocusesTheList)
{
    auto program = startProgram();
    Units& u = program->units();
    QApplication::setActiveWindow(program->loaded->window.get());
    u.编辑框1->setFocus();
    QTest::mouseClick(u.按钮_示例, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), u.文件框1);
    EXPECT_TRUE(u.图片框1正常->picture().isEmpty()) << "a click on the example is no capture";
}

} // namespace
