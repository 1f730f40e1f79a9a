// The render core against the window: the same style, caption, font and size
// give the pictures the window's button paints of itself, in every shipped style.

#include "capture/capture.h"
#include "platform/messages.h"
#include "style/engine_binding.h"
#include "support.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Shape {
    const char* caption;
    int width;
    int height;
    int pixels; // 0: the window's caption font
    bool bold;
};

// The default button, a caption that breaks over lines, and a large bold font.
const Shape kShapes[] = {
    {"示例按钮", 130, 35, 0, false},
    {"Save all changes now", 70, 44, 0, false},
    {"OK 确定", 96, 30, 20, true},
};

} // namespace

TEST(Render, TheCoreGivesTheBytesOfTheButtonsOwnPaintingInEveryStyle)
{
    auto program = startProgram();
    Units& u = program->units();
    Button* button = u.按钮_示例;
    QApplication::setActiveWindow(program->loaded->window.get());
    QCursor::setPos(QPoint(-1000, -1000)); // the pointer is nowhere near the button

    QStringList styles = QDir(shippedStyleFolder()).entryList({QStringLiteral("*.she")}, QDir::Files);
    ASSERT_GE(styles.size(), 10);
    for (const QString& name : styles) {
        ASSERT_EQ(StyleAttachEx(shippedStyleFolder() + QLatin1Char('/') + name, QString()), 0);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(name.toStdString() + " / " + shape.caption);
            button->setCaption(QString::fromUtf8(shape.caption));
            button->resize(shape.width, shape.height);
            QFont font = QApplication::font();
            if (shape.pixels) {
                font.setPixelSize(shape.pixels);
                font.setBold(shape.bold);
            }
            button->setFont(font);
            QCoreApplication::processEvents();

            sendWindowMessage(button, WindowMessage::MouseMove, 0, 0);
            EXPECT_EQ(snapshotButton(button, ButtonLook::Normal), snapshotWindow(button)) << "normal";
            sendWindowMessage(button, WindowMessage::LeftButtonUp, 0, 0);
            EXPECT_EQ(snapshotButton(button, ButtonLook::Hot), snapshotWindow(button)) << "hot";
            sendWindowMessage(button, WindowMessage::LeftButtonDown, 0, 0);
            EXPECT_EQ(snapshotButton(button, ButtonLook::Pressed), snapshotWindow(button)) << "pressed";
            button->setEnabled(false);
            EXPECT_EQ(snapshotButton(button, ButtonLook::Disabled), snapshotWindow(button)) << "disabled";
            button->setEnabled(true);
        }
    }
}
