// What the style engine paints over the widgets of the window and of any Qt
// program: what shows through where a widget paints nothing, focus marks, and
// the readability of text on its fill, each measured from rendered pixels.

#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString styleName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels inside rect where the two images differ by more than by (and where
// keep, laid over rect, is transparent, when it is given).
int differing(const QImage& a, const QImage& b, const QRect& rect, const QImage& keep = QImage(), int by = 0)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((keep.isNull() || qAlpha(keep.pixel(x - rect.left(), y - rect.top())) == 0) &&
                channelDistance(a.pixel(x, y), b.pixel(x, y)) > by)
                ++count;
    return count;
}

TEST(Painting, LabelsAndButtonsInGroupBoxesShowTheGroupWhereTheyPaintNothing)
{
    auto program = startProgram();
    QWidget* window = program->loaded->window.get();
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        for (QWidget* unit : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QGroupBox*>(unit->parentWidget()) || !unit->isVisible())
                continue;
            const QRect at(unit->mapTo(window, QPoint(0, 0)), unit->size());
            if (auto* label = qobject_cast<QLabel*>(unit)) {
                SCOPED_TRACE(label->objectName().toStdString());
                const QString text = label->text();
                label->setText(QString());
                const QImage empty = renderWidget(window);
                label->hide();
                const QImage behind = renderWidget(window);
                label->show();
                label->setText(text);
                EXPECT_EQ(differing(empty, behind, at), 0);
            } else if (auto* button = qobject_cast<QPushButton*>(unit)) {
                SCOPED_TRACE(button->objectName().toStdString());
                QImage own(button->size(), QImage::Format_ARGB32_Premultiplied);
                own.fill(Qt::transparent);
                button->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
                const QImage shown = renderWidget(window);
                button->hide();
                const QImage behind = renderWidget(window);
                button->show();
                EXPECT_EQ(differing(shown, behind, at, own), 0);
            }
        }
    }
}

// A unit gets the focus from the keyboard, as Tab gives it, or from the
// program, as the capture hands it to the style list after a click.
void giveFocus(QWidget* window, QWidget* unit, Qt::FocusReason reason)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    window->setAttribute(Qt::WA_KeyboardFocusChange, reason == Qt::TabFocusReason);
    unit->setFocus(reason);
}

TEST(Painting, EveryFocusableUnitShowsItsFocusInEveryStyle)
{
    auto program = startProgram();
    QWidget* window = program->loaded->window.get();
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        for (QWidget* unit : window->findChildren<QWidget*>()) {
            if (!(unit->focusPolicy() & Qt::TabFocus) || !unit->isVisible() || !unit->isEnabled() || unit->focusProxy())
                continue;
            SCOPED_TRACE(unit->objectName().toStdString());
            const QRect at = QRect(unit->mapTo(window, QPoint(0, 0)), unit->size()).adjusted(-3, -3, 3, 3);
            // Push buttons show it once the keyboard moves the focus; the others whenever they have it.
            const bool button = qobject_cast<QPushButton*>(unit);
            for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
                if (button && reason != Qt::TabFocusReason)
                    continue;
                unit->clearFocus();
                const QImage without = renderWidget(window);
                giveFocus(window, unit, reason);
                ASSERT_TRUE(unit->hasFocus());
                // A mark one can see: a dozen pixels that differ clearly.
                EXPECT_GE(differing(renderWidget(window), without, at.intersected(window->rect()), QImage(), 40), 12)
                    << "no focus mark, focus given " << (reason == Qt::TabFocusReason ? "by Tab" : "by the program");
                unit->clearFocus();
            }
        }
    }
}

} // namespace
