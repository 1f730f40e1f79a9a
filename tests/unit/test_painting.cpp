// What the style engine paints over the widgets of the window and of any Qt
// program: what shows through where a widget paints nothing, focus marks, and
// the readability of text on its fill, each measured from rendered pixels.

#include "style/engine/model.h"
#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionComplex>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>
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

// Calls check for every unit of the window in every shipped style, with the
// style in use and the unit's place in the window.
void eachUnitInEveryStyle(QWidget* window, const std::function<void(QWidget* unit, const QRect& at)>& check)
{
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        for (QWidget* unit : window->findChildren<QWidget*>())
            check(unit, QRect(unit->mapTo(window, QPoint(0, 0)), unit->size()));
    }
}

TEST(Painting, LabelsAndButtonsInGroupBoxesShowTheGroupWhereTheyPaintNothing)
{
    auto program = startProgram();
    QWidget* window = program->loaded->window.get();
    eachUnitInEveryStyle(window, [&](QWidget* unit, const QRect& at) {
        if (!qobject_cast<QGroupBox*>(unit->parentWidget()) || !unit->isVisible())
            return;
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
    });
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
    eachUnitInEveryStyle(window, [&](QWidget* unit, const QRect& place) {
        if (!(unit->focusPolicy() & Qt::TabFocus) || !unit->isVisible() || !unit->isEnabled() || unit->focusProxy())
            return;
        SCOPED_TRACE(unit->objectName().toStdString());
        const QRect at = place.adjusted(-3, -3, 3, 3);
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
    });
}

// Pixels of a red text: red well above green, and above blue, as red strokes
// thinner than a pixel still are over a strong blue fill.
int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 100 && qRed(p) > 2 * qGreen(p) + 40 && qRed(p) > qBlue(p) + 40;
        }
    return count;
}

TEST(Painting, ColoursTheProgramSetsWinOverTheLook)
{
    auto program = startProgram();
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        QListWidget list;
        list.addItem(QStringLiteral("MWHM red item"));
        list.item(0)->setForeground(Qt::red);
        list.resize(160, 60);
        QPushButton button(QStringLiteral("MWHM red"));
        QComboBox combo;
        combo.addItem(QStringLiteral("MWHM red"));
        for (QWidget* widget : std::initializer_list<QWidget*>{&button, &combo}) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::ButtonText, Qt::red);
            palette.setColor(QPalette::Text, Qt::red);
            widget->setPalette(palette);
            widget->resize(140, 30);
        }
        for (QWidget* widget : std::initializer_list<QWidget*>{&list, &button, &combo}) {
            widget->ensurePolished();
            EXPECT_GT(redPixels(renderWidget(widget)), 20) << widget->metaObject()->className();
        }
    }
}

// Draws one element in a state into an image of its own.
using DrawElement = std::function<void(QStyle*, QPainter*, QStyle::State, const QRect&)>;

QImage drawElement(const DrawElement& draw, QStyle::State state, const QSize& size = QSize(90, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    draw(QApplication::style(), &painter, state, image.rect());
    return image;
}

template <typename Option> Option optionIn(QStyle::State state, const QRect& rect)
{
    Option option;
    option.state = state;
    option.rect = rect;
    option.palette = QApplication::palette();
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    return option;
}

QStyleOptionSlider sliderOption(QStyle::State state, const QRect& rect)
{
    auto option = optionIn<QStyleOptionSlider>(state | QStyle::State_Horizontal, rect);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 40;
    option.pageStep = 10;
    option.subControls = QStyle::SC_All;
    return option;
}

QStyleOptionGroupBox groupOption(QStyle::State state, const QRect& rect, bool checkable)
{
    auto option = optionIn<QStyleOptionGroupBox>(state, rect);
    option.text = QStringLiteral("Title");
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (checkable)
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.fontMetrics = QFontMetrics(QApplication::font());
    return option;
}

const std::vector<std::pair<const char*, DrawElement>>& lookElements()
{
    static const std::vector<std::pair<const char*, DrawElement>> elements{
        {"check box",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             auto o =
                 optionIn<QStyleOptionButton>(st | QStyle::State_Off, QRect(r.topLeft() + QPoint(4, 4), QSize(16, 16)));
             s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, nullptr);
         }},
        {"checked check box",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             auto o =
                 optionIn<QStyleOptionButton>(st | QStyle::State_On, QRect(r.topLeft() + QPoint(4, 4), QSize(16, 16)));
             s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, nullptr);
         }},
        {"radio button",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             auto o =
                 optionIn<QStyleOptionButton>(st | QStyle::State_On, QRect(r.topLeft() + QPoint(4, 4), QSize(16, 16)));
             s->drawPrimitive(QStyle::PE_IndicatorRadioButton, &o, p, nullptr);
         }},
        {"slider",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             const auto o = sliderOption(st, r);
             s->drawComplexControl(QStyle::CC_Slider, &o, p, nullptr);
         }},
        {"scroll bar",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             const auto o = sliderOption(st, QRect(r.left(), r.top(), r.width(), 16));
             s->drawComplexControl(QStyle::CC_ScrollBar, &o, p, nullptr);
         }},
        {"group box",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             const auto o = groupOption(st, r, false);
             s->drawComplexControl(QStyle::CC_GroupBox, &o, p, nullptr);
         }},
        {"checkable group box",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             const auto o = groupOption(st | QStyle::State_On, r, true);
             s->drawComplexControl(QStyle::CC_GroupBox, &o, p, nullptr);
         }},
        {"combo box",
         [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
             auto o = optionIn<QStyleOptionComboBox>(st, QRect(r.topLeft(), QSize(r.width(), 26)));
             o.subControls = QStyle::SC_All;
             s->drawComplexControl(QStyle::CC_ComboBox, &o, p, nullptr);
         }},
    };
    return elements;
}

constexpr QStyle::State kOn = QStyle::State_Enabled | QStyle::State_Active;

// Each element drawn in one state against another: every element looks
// different disabled, and those that take the focus show a mark one can see
// (a dozen pixels that differ clearly).
TEST(Painting, DisabledLooksAndFocusMarksShowInEveryStyle)
{
    auto program = startProgram();
    const QStyle::State focus = kOn | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    struct Case {
        const char* what;
        QStyle::State from, to;
        std::vector<std::string> elements; // empty: all of them
        int pixels, by;
    };
    const Case cases[] = {
        {"disabled", kOn, QStyle::State_None, {}, 1, 0},
        {"focus", kOn, focus, {"slider", "checkable group box", "combo box"}, 12, 40},
    };
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        for (const Case& c : cases)
            for (const auto& [name, draw] : lookElements()) {
                if (!c.elements.empty() && std::find(c.elements.begin(), c.elements.end(), name) == c.elements.end())
                    continue;
                const QImage from = drawElement(draw, c.from);
                const QImage to = drawElement(draw, c.to);
                ASSERT_EQ(from.size(), to.size());
                EXPECT_GE(differing(to, from, from.rect(), QImage(), c.by), c.pixels) << c.what << ": " << name;
            }
    }
}

// The share of the outermost ring of pixels that stands out from colour (the
// top line left out for a tab widget, whose tabs stand there on the window).
double ringShowing(const QImage& image, const QColor& colour, bool withTop = true)
{
    int shown = 0;
    int all = 0;
    const QRect r = image.rect();
    for (int x = 0; x < r.width(); ++x)
        for (const int y : {withTop ? 0 : r.height() - 1, r.height() - 1}) {
            ++all;
            shown += channelDistance(image.pixel(x, y), colour.rgb()) > 24;
        }
    for (int y = 1; y < r.height() - 1; ++y)
        for (const int x : {0, r.width() - 1}) {
            ++all;
            shown += channelDistance(image.pixel(x, y), colour.rgb()) > 24;
        }
    return all ? double(shown) / all : 0;
}

TEST(Painting, FramesShowOnTheWindowInEveryStyle)
{
    auto program = startProgram();
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        const QColor window = QApplication::palette().color(QPalette::Window);
        QSpinBox spin;
        QDateEdit date;
        QTextEdit text;
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Tab"));
        QProgressBar progress;
        progress.setValue(50);
        QFrame frame;
        frame.setFrameStyle(QFrame::StyledPanel);
        QMenu menu;
        menu.addAction(QStringLiteral("Open"));
        menu.addAction(QStringLiteral("Close"));
        for (QWidget* widget : std::initializer_list<QWidget*>{&spin, &date, &text, &tabs, &progress, &frame, &menu}) {
            widget->ensurePolished();
            if (widget == &menu)
                widget->adjustSize();
            else
                widget->resize(120, 60);
            widget->show(); // lays the tab widget's pages out
            const QImage shown = renderWidget(widget);
            widget->hide();
            EXPECT_GE(ringShowing(shown, window, widget != &tabs), 0.5) << widget->metaObject()->className();
        }
        // The list a combo box opens.
        QComboBox combo;
        combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
        combo.resize(120, 26);
        combo.show();
        combo.showPopup();
        QWidget* popup = combo.view()->window();
        EXPECT_GE(ringShowing(renderWidget(popup), window), 0.5) << "combo box list";
        combo.hidePopup();
        combo.hide();
        // The close mark of a tab.
        QImage close(16, 16, QImage::Format_RGB32);
        close.fill(window);
        QPainter painter(&close);
        QStyleOption option;
        option.rect = close.rect();
        option.state = kOn;
        option.palette = QApplication::palette();
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, nullptr);
        painter.end();
        QImage bare(16, 16, QImage::Format_RGB32);
        bare.fill(window);
        EXPECT_GE(differing(close, bare, close.rect(), QImage(), 40), 6) << "tab close mark";
    }
}

// Columns where the title of a group box drawn in a visible colour differs from one drawn unseen.
std::pair<int, int> titleColumns(const QStyleOptionGroupBox& option)
{
    QStyleOptionGroupBox unseen = option;
    unseen.textColor = Qt::transparent;
    const QImage a = drawElement([&](QStyle* s, QPainter* p, QStyle::State,
                                     const QRect&) { s->drawComplexControl(QStyle::CC_GroupBox, &option, p, nullptr); },
                                 option.state, option.rect.size());
    const QImage b = drawElement([&](QStyle* s, QPainter* p, QStyle::State,
                                     const QRect&) { s->drawComplexControl(QStyle::CC_GroupBox, &unseen, p, nullptr); },
                                 option.state, option.rect.size());
    int first = a.width();
    int last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(Painting, GroupBoxTitlesSitBesideTheCheckBoxAndFollowTheirAlignment)
{
    auto program = startProgram();
    const QRect rect(0, 0, 220, 80);
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        auto checkable = groupOption(kOn | QStyle::State_On, rect, true);
        checkable.text = QStringLiteral("MWHM");
        checkable.textColor = Qt::red;
        const QRect box = QApplication::style()->subControlRect(QStyle::CC_GroupBox, &checkable,
                                                                QStyle::SC_GroupBoxCheckBox, nullptr);
        const auto [start, end] = titleColumns(checkable);
        ASSERT_GE(end, 0) << "no title drawn in the colour it was given";
        EXPECT_GT(start, box.right()) << "the check box covers the title";
        auto centred = groupOption(kOn, rect, false);
        centred.text = QStringLiteral("MWHM");
        centred.textColor = Qt::red;
        centred.textAlignment = Qt::AlignHCenter;
        const auto [first, last] = titleColumns(centred);
        ASSERT_GE(last, 0);
        EXPECT_NEAR((first + last) / 2.0, rect.center().x(), 8) << "a centred title";
    }
}

TEST(Painting, DefaultButtonsMenuButtonsAndCommandLinksLookTheirPart)
{
    auto program = startProgram();
    const auto button = [](QStyleOptionButton::ButtonFeatures features) {
        return [features](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
            auto o = optionIn<QStyleOptionButton>(st, r);
            o.features = features;
            s->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
        };
    };
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        const QImage plain = drawElement(button(QStyleOptionButton::None), kOn);
        EXPECT_NE(drawElement(button(QStyleOptionButton::DefaultButton), kOn), plain) << "default button";
        const QImage menu = drawElement(button(QStyleOptionButton::HasMenu), kOn);
        const QRect right(plain.width() * 3 / 4, 0, plain.width() / 4, plain.height());
        EXPECT_GE(differing(menu, plain, right, QImage(), 40), 6) << "menu arrow";
        // A command link at rest shows no bevel: only the window behind it.
        QImage window(plain.size(), QImage::Format_RGB32);
        window.fill(QApplication::palette().color(QPalette::Window));
        EXPECT_EQ(drawElement(button(QStyleOptionButton::CommandLinkButton), kOn), window) << "command link";
    }
}

TEST(Painting, ProgressChunksScrollBarsAndEditBoxesShowWhatTheyShould)
{
    auto program = startProgram();
    const auto scrollBar = [](QStyle::SubControl active) {
        return [active](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
            auto o = sliderOption(st, QRect(r.left(), r.top(), r.width(), 16));
            o.activeSubControls = active;
            s->drawComplexControl(QStyle::CC_ScrollBar, &o, p, nullptr);
        };
    };
    const DrawElement editFrame = [](QStyle* s, QPainter* p, QStyle::State st, const QRect& r) {
        auto o = optionIn<QStyleOptionFrame>(st, r);
        o.lineWidth = 1;
        s->drawPrimitive(QStyle::PE_FrameLineEdit, &o, p, nullptr);
    };
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(styleName(path).toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        QProgressBar progress;
        progress.setTextVisible(false);
        progress.setValue(50);
        progress.resize(200, 24);
        const QImage bar = renderWidget(&progress);
        EXPECT_GE(she::contrastRatio(bar.pixelColor(50, 12), bar.pixelColor(150, 12)), 1.5) << "progress chunk";

        const QImage rest = drawElement(scrollBar(QStyle::SC_None), kOn);
        const QImage hover = drawElement(scrollBar(QStyle::SC_ScrollBarSlider), kOn | QStyle::State_MouseOver);
        const QImage pressed = drawElement(scrollBar(QStyle::SC_ScrollBarSlider), kOn | QStyle::State_Sunken);
        EXPECT_NE(hover, rest) << "scroll bar hover";
        EXPECT_NE(pressed, hover) << "scroll bar pressed";

        QImage blank(QSize(90, 40), QImage::Format_RGB32);
        blank.fill(QApplication::palette().color(QPalette::Window));
        EXPECT_NE(drawElement(editFrame, kOn), blank) << "line edit frame";

        // A spin box wears the look of a line edit, image and all.
        QSpinBox spin;
        spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
        QLineEdit edit;
        for (QWidget* widget : std::initializer_list<QWidget*>{&spin, &edit}) {
            widget->resize(120, 26);
            widget->ensurePolished();
        }
        EXPECT_EQ(renderWidget(&spin).pixel(116, 13), renderWidget(&edit).pixel(116, 13)) << "spin box fill";
        QTextEdit text;
        text.resize(120, 26);
        text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text.ensurePolished();
        EXPECT_EQ(renderWidget(&text).pixel(116, 13), renderWidget(&edit).pixel(116, 13)) << "text box fill";
    }
}

// A look that casts a deep shadow keeps a shape where it lies inside: a tool
// button or a closed drop-down list at the height Qt gives it holds its
// caption, a roomy button keeps the whole shadow, a disabled checked button has
// the shape of the others, and nothing is painted outside the widget.
TEST(Painting, ShadowsLeaveSmallWidgetsTheirShape)
{
    auto program = startProgram();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Deep.she"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shadow reaches 10 px above the shape and 18 below; it is faint, so
    // that only the shape itself stands far from the window.
    file.write(".SHE 1\n[window]\nfill = #ffffff\n[button]\nfill = #3366cc\nborder = none\nradius = 4\n"
               "text = #ffffff\nbox-shadow = 0 4px 12px 2px rgba(0, 0, 0, 0.12)\n"
               "[button:pressed]\nfill = #224499\n");
    file.close();
    ASSERT_EQ(StyleAttachEx(path, QString()), 0);
    QStyle* style = QApplication::style();
    // Where the drawing stands far from the window, inside an image with room
    // round the widget's rectangle; and whether anything was drawn outside it.
    struct Drawn {
        QRect shape;
        bool outside = false;
    };
    const auto drawnAt = [&](const QSize& size, const std::function<void(QPainter*, const QRect&)>& draw) {
        QImage image(size + QSize(40, 40), QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRect rect(QPoint(20, 20), size);
        QPainter painter(&image);
        draw(&painter, rect);
        painter.end();
        Drawn drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                drawn.outside = drawn.outside || !rect.contains(x, y);
                if (channelDistance(image.pixel(x, y), qRgb(255, 255, 255)) > 40)
                    drawn.shape |= QRect(x, y, 1, 1);
            }
        drawn.shape.translate(-20, -20);
        return drawn;
    };
    QToolButton tool;
    QComboBox combo;
    QPushButton push;
    const auto toolButton = [&](QPainter* p, const QRect& r) {
        QStyleOptionToolButton o;
        o.initFrom(&tool);
        o.rect = r;
        o.state = QStyle::State_Enabled | QStyle::State_Raised;
        o.subControls = QStyle::SC_ToolButton;
        o.toolButtonStyle = Qt::ToolButtonTextOnly;
        style->drawComplexControl(QStyle::CC_ToolButton, &o, p, nullptr);
    };
    // A closed drop-down list showing text (none: only its box).
    const auto comboText = [&](const QString& text) {
        return [&, text](QPainter* p, const QRect& r) {
            QStyleOptionComboBox o;
            o.initFrom(&combo);
            o.rect = r;
            o.state = QStyle::State_Enabled;
            o.subControls = QStyle::SC_All;
            o.currentText = text;
            style->drawComplexControl(QStyle::CC_ComboBox, &o, p, nullptr);
            style->drawControl(QStyle::CE_ComboBoxLabel, &o, p, nullptr);
        };
    };
    const auto comboBox = comboText(QString());
    const auto pushButton = [&](QStyle::State state) {
        return [&, state](QPainter* p, const QRect& r) {
            QStyleOptionButton o;
            o.initFrom(&push);
            o.rect = r;
            o.state = state;
            style->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
        };
    };
    const struct {
        const char* what;
        QSize size;
        std::function<void(QPainter*, const QRect&)> draw;
        int leastHeight;
    } small[] = {
        {"tool button", {60, 22}, toolButton, 14},
        {"drop-down list", {120, 24}, comboBox, 14},
    };
    for (const auto& c : small) {
        const Drawn drawn = drawnAt(c.size, c.draw);
        EXPECT_GE(drawn.shape.height(), c.leastHeight) << c.what;
        EXPECT_FALSE(drawn.outside) << c.what << " painted outside its rectangle";
    }
    // At the size Qt gives them, a tool button's and a drop-down list's shape holds the caption.
    tool.setText(QStringLiteral("Tool"));
    combo.addItem(QStringLiteral("Combo"));
    for (QWidget* widget : std::initializer_list<QWidget*>{&tool, &combo}) {
        const QFontMetrics metrics(widget->font());
        const QString caption = widget == &tool ? tool.text() : combo.currentText();
        const Drawn drawn = drawnAt(
            widget->sizeHint(), widget == &tool ? std::function<void(QPainter*, const QRect&)>(toolButton) : comboBox);
        EXPECT_GE(drawn.shape.width(), metrics.horizontalAdvance(caption)) << caption.toStdString();
        EXPECT_GE(drawn.shape.height(), metrics.height()) << caption.toStdString();
    }
    // The list's text stands inside its shape, not under what is cast round it.
    QImage withText(combo.sizeHint(), QImage::Format_RGB32);
    QImage without(combo.sizeHint(), QImage::Format_RGB32);
    for (QImage* image : {&withText, &without}) {
        image->fill(Qt::white);
        QPainter painter(image);
        comboText(image == &withText ? QStringLiteral("WWW") : QString())(&painter, image->rect());
    }
    QRect text;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != without.pixel(x, y))
                text |= QRect(x, y, 1, 1);
    EXPECT_TRUE(drawnAt(combo.sizeHint(), comboBox).shape.contains(text)) << "the list's text";
    // Room for the whole shadow: the shape lies the shadow's reach inside.
    const Drawn roomy = drawnAt({120, 60}, pushButton(QStyle::State_Enabled | QStyle::State_Raised));
    EXPECT_EQ(roomy.shape, QRect(14, 10, 92, 32));
    const Drawn checked = drawnAt({120, 60}, pushButton(QStyle::State_Enabled | QStyle::State_On));
    const Drawn checkedOff = drawnAt({120, 60}, pushButton(QStyle::State_On));
    EXPECT_EQ(checked.shape, roomy.shape);
    EXPECT_EQ(checkedOff.shape, roomy.shape) << "disabled and checked";
    EXPECT_FALSE(checkedOff.outside);
}

} // namespace
