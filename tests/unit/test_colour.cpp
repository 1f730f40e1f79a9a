// The colour readout: the screen pixel under the pointer, over the bare window only.

#include "preview/colour.h"
#include "support.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList readout(Units& u)
{
    return {u.编辑框R->content(), u.编辑框G->content(), u.编辑框B->content()};
}

// Puts the pointer at a point of the window; the platform then reports the move.
void pointAt(QWidget* window, QPoint inWindow)
{
    QCursor::setPos(window->mapToGlobal(inWindow));
    QApplication::processEvents();
}

TEST(Colour, MovesOverTheBackgroundShowThePixelAndMovesOverUnitsDoNot)
{
    auto program = startProgram();
    Units& u = program->units();
    MainWindow* window = program->loaded->window.get();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0, 7, 200));
    window->setPalette(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->repaint();

    pointAt(window, QPoint(6, 600));
    EXPECT_EQ(readout(u), QStringList({"0", "7", "200"}));

    palette.setColor(QPalette::Window, QColor(255, 128, 9));
    window->setPalette(palette);
    window->repaint();
    pointAt(window, u.编辑框R->geometry().center() + u.分组框3->pos());
    EXPECT_EQ(readout(u), QStringList({"0", "7", "200"})) << "a move over an edit box";
    pointAt(window, QPoint(8, 601));
    EXPECT_EQ(readout(u), QStringList({"255", "128", "9"}));
}

TEST(Colour, APixelThatCannotBeReadIsWhite)
{
    auto program = startProgram();
    Units& u = program->units();
    QCursor::setPos(-5000, -5000);
    OnReadWindowColour(u, 0, 0, 0);
    EXPECT_EQ(readout(u), QStringList({"255", "255", "255"}));
}

} // namespace
