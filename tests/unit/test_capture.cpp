// The four-state capture in the real window: what the button is sent, what the
// boxes receive, and handlers that run during the wait.

#include "capture/capture.h"
#include "platform/delay.h"
#include "style/engine_binding.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::array<PicBox*, 4> boxes(Units& u)
{
    return {u.图片框1正常, u.图片框2点燃, u.图片框3按下, u.图片框4禁止};
}

QImage pictureOf(PicBox* box)
{
    return QImage::fromData(box->picture(), "BMP").convertToFormat(QImage::Format_RGB32);
}

// What the button is told, in order.
class Recorder : public QObject {
public:
    QStringList seen;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            seen << QStringLiteral("%1 at %2,%3 button %4 buttons %5 modifiers %6")
                        .arg(int(event->type()))
                        .arg(mouse->position().x())
                        .arg(mouse->position().y())
                        .arg(int(mouse->button()))
                        .arg(int(mouse->buttons()))
                        .arg(int(mouse->modifiers()));
            break;
        }
        case QEvent::EnabledChange:
            seen << QStringLiteral("enabled %1").arg(widget->isEnabled());
            break;
        default:
            break;
        }
        return false;
    }
};

TEST(Capture, BoxesStartEmptyAndOneClickFillsAllFour)
{
    auto program = startProgram();
    Units& u = program->units();
    QApplication::setActiveWindow(program->loaded->window.get());
    for (PicBox* box : boxes(u))
        EXPECT_TRUE(box->picture().isEmpty());

    QTest::mouseClick(u.按钮3, Qt::LeftButton);
    for (PicBox* box : boxes(u)) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QByteArray bytes = box->picture();
        ASSERT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(bytes.size(), 54 + 392 * 35);
        EXPECT_EQ(pictureOf(box).size(), u.按钮_示例->size());
        EXPECT_TRUE(box->hasImage());
    }
    EXPECT_TRUE(u.按钮_示例->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), u.文件框1);
}

TEST(Capture, TheButtonGetsThreeMouseMessagesAndIsDisabledOnceWithNothingDispatchedBetween)
{
    auto program = startProgram();
    Units& u = program->units();
    Recorder recorder;
    u.按钮_示例->installEventFilter(&recorder);
    QSignalSpy clicks(u.按钮_示例, &QPushButton::clicked);
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });

    takeStatePictures(u);
    EXPECT_FALSE(posted);
    const QStringList expected = {
        QStringLiteral("%1 at 0,0 button 0 buttons 0 modifiers 0").arg(int(QEvent::MouseMove)),
        QStringLiteral("%1 at 0,0 button 1 buttons 0 modifiers 0").arg(int(QEvent::MouseButtonRelease)),
        QStringLiteral("%1 at 0,0 button 1 buttons 0 modifiers 0").arg(int(QEvent::MouseButtonPress)),
        QStringLiteral("enabled 0"),
        QStringLiteral("enabled 1"),
    };
    EXPECT_EQ(recorder.seen, expected);
    // The press without a release, then disabling, is no click.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(u.按钮_示例->isDown());
    for (PicBox* box : boxes(u))
        EXPECT_FALSE(box->picture().isEmpty());
}

TEST(Capture, HandlersRunDuringTheWaitAndANestedCaptureCompletesFirst)
{
    auto program = startProgram();
    Units& u = program->units();
    QByteArray innerNormal;
    int innerWidth = 0;
    QTimer::singleShot(100, [&] {
        u.编辑框宽度->setContent(QStringLiteral("90"));
        QTest::mouseClick(u.按钮3, Qt::LeftButton); // a second capture, inside the first one's wait
        innerNormal = u.图片框1正常->picture();
        innerWidth = pictureOf(u.图片框1正常).width();
        u.编辑框1->setContent(QStringLiteral("后来"));
    });
    QTest::mouseClick(u.按钮3, Qt::LeftButton);

    ASSERT_FALSE(innerNormal.isEmpty());
    EXPECT_EQ(innerWidth, 90);
    // The outer capture took its pictures after the inner one, with the new caption.
    EXPECT_EQ(pictureOf(u.图片框1正常).width(), 90);
    EXPECT_NE(u.图片框1正常->picture(), innerNormal);
    EXPECT_TRUE(u.按钮_示例->isEnabled());
}

TEST(Capture, ClosingTheWindowDuringTheWaitEndsTheProgramCleanly)
{
    auto program = startProgram();
    Units& u = program->units();
    QTimer::singleShot(0, [&] { QTest::mouseClick(u.按钮3, Qt::LeftButton); });
    QTimer::singleShot(150, [&] { program->loaded->window->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(5000);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(guard.isActive()) << "the program did not end when its window closed";
    // The capture was given up rather than finished on a closed window.
    for (PicBox* box : boxes(u))
        EXPECT_TRUE(box->picture().isEmpty());
}

TEST(Capture, PicturesOfAnotherButtonAreMarkedOutOfDateUntilTheNextCapture)
{
    const struct {
        const char* change;
        std::function<void(Units&)> make;
        bool outOfDate;
    } cases[] = {
        {"width typed", [](Units& u) { u.编辑框宽度->setContent(QStringLiteral("150")); }, true},
        {"height slider", [](Units& u) { u.滑块条2->setValue(50); }, true},
        {"caption", [](Units& u) { u.编辑框1->setContent(QStringLiteral("OK")); }, true},
        {"font", [](Units& u) { u.按钮_示例->setFontRecord({.bold = 1, .pointSize = 20}); }, true},
        {"size changed and typed back",
         [](Units& u) {
             u.编辑框宽度->setContent(QStringLiteral("150"));
             u.编辑框宽度->setContent(QStringLiteral("130"));
         },
         false},
        {"the same caption again", [](Units& u) { u.编辑框1->setContent(u.编辑框1->content()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto program = startProgram();
        Units& u = program->units();
        // Before the first capture there is nothing to be out of date.
        u.编辑框宽度->setContent(QStringLiteral("170"));
        for (PicBox* box : boxes(u))
            EXPECT_FALSE(box->outOfDate());
        EXPECT_FALSE(u.按钮3->isDefault());

        u.编辑框宽度->setContent(QStringLiteral("130"));
        takeStatePictures(u);
        std::vector<QImage> current;
        for (PicBox* box : boxes(u))
            current.push_back(box->grab().toImage());
        c.make(u);
        EXPECT_EQ(u.按钮3->isDefault(), c.outOfDate);
        QAccessibleInterface* capture = QAccessible::queryAccessibleInterface(u.按钮3);
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(bool(capture->state().defaultButton), c.outOfDate);
        for (std::size_t i = 0; i < boxes(u).size(); ++i) {
            PicBox* box = boxes(u)[i];
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->outOfDate(), c.outOfDate);
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->text(QAccessible::Description).isEmpty(), !c.outOfDate);
            // The mark is seen: the box no longer shows the bare picture.
            const QImage shown = box->grab().toImage();
            if (c.outOfDate && shown.size() == current[i].size())
                EXPECT_NE(shown, current[i]);
            else if (c.outOfDate)
                EXPECT_NE(shown, current[i].scaled(shown.size()));
        }
        // Saving still writes what the boxes hold; the next capture makes them current.
        QTest::mouseClick(u.按钮3, Qt::LeftButton);
        EXPECT_FALSE(u.按钮3->isDefault());
        for (PicBox* box : boxes(u)) {
            EXPECT_FALSE(box->outOfDate());
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).isEmpty());
        }
    }
}

TEST(Delay, NothingToWaitForReturnsAtOnce)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(delayDispatching(0));
    EXPECT_TRUE(delayDispatching(-5));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(delayDispatching(20));
    EXPECT_TRUE(ran);
}

// The engine's look for a state, drawn from the style option alone over the
// window's surface beneath the button.
QImage engineLook(Button* button, QStyle::State state)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.iconSize = button->iconSize();
    option.features = QStyleOptionButton::None;
    option.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised |
                      QStyle::State_HasFocus);
    option.state |= state;
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(button->palette().color(QPalette::Window));
    button->parentWidget()->render(&image, QPoint(), QRegion(button->geometry()), QWidget::DrawWindowBackground);
    QPainter painter(&image);
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
    return image;
}

TEST(Capture, EveryShippedStyleGivesFourDistinctLooksAsTheEngineDrawsThem)
{
    auto program = startProgram();
    Units& u = program->units();
    FileBox* list = u.文件框1;
    list->setFolder(shippedStyleFolder());
    ASSERT_GT(list->count(), 0);
    using S = QStyle;
    const QStyle::State states[] = {S::State_Enabled | S::State_Raised,
                                    S::State_Enabled | S::State_Raised | S::State_MouseOver,
                                    S::State_Enabled | S::State_Sunken, S::State_Raised};
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->text();
        SCOPED_TRACE(name.toStdString());
        // Selected as the user does, which runs the capture.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(u.标签_当前皮肤->caption(), shippedStyleFolder() + "/" + name);
        const auto all = boxes(u);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const QImage picture = pictureOf(all[i]);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture, engineLook(u.按钮_示例, states[i])) << "state " << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(picture, pictureOf(all[j])) << "states " << j << " and " << i;
        }
    }
}

} // namespace
