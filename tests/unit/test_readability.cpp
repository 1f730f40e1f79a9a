// Text on its fill, in every shipped style, for each element that bears text
// and each state it is drawn in: the contrast is measured from rendered
// pixels, the element drawn once with its text and once without.

#include "style/engine/model.h"
#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QStyle::State kEnabled = QStyle::State_Enabled | QStyle::State_Active;
constexpr QAbstractSpinBox::StepEnabled kBothSteps(QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
constexpr QStyle::SubControls kBothArrows(QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown);

struct StateCase {
    const char* name;
    QStyle::State state;
};
const StateCase kNormal{"normal", kEnabled | QStyle::State_Raised};
const StateCase kHover{"hover", kEnabled | QStyle::State_Raised | QStyle::State_MouseOver};
const StateCase kPressed{"pressed", kEnabled | QStyle::State_Sunken};
const StateCase kOn{"on", kEnabled | QStyle::State_On};
const StateCase kOnHover{"on, hovered", kEnabled | QStyle::State_On | QStyle::State_MouseOver};
const StateCase kOnPressed{"on, pressed", kEnabled | QStyle::State_On | QStyle::State_Sunken};
const StateCase kFocused{"focused",
                         kEnabled | QStyle::State_Raised | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange};
const StateCase kSelected{"selected", kEnabled | QStyle::State_Selected};
const StateCase kDisabled{"disabled", QStyle::State_None};
const StateCase kDisabledOn{"disabled and checked", QStyle::State_On};
const StateCase kDisabledSelected{"disabled and selected", QStyle::State_Selected};

// Draws an element into size, with the given text (empty for the fill alone).
using Draw = std::function<void(QPainter*, QStyle*, QStyle::State, const QString&)>;

struct Element {
    const char* name;
    QSize size;
    std::vector<StateCase> states;
    Draw draw;
};

// The widgets the options are taken from, so that each gets its own palette.
struct Models {
    QPushButton push;
    QToolButton tool;
    QCheckBox check;
    QRadioButton radio;
    QComboBox combo;
    QGroupBox group;
    QListWidget list;
    QTabBar tabs;
    QHeaderView header{Qt::Horizontal};
    QMenu menu;
    QProgressBar progress;
    QToolBox toolBox;
    QLineEdit edit;
    QMenuBar menuBar;
    QCommandLinkButton link;
    QLabel label;
    QTableWidget table;
    QSpinBox spin;
    // A page of a tab widget, and the label on it.
    QTabWidget tabWidget;
    QLabel* page = new QLabel;
    Models()
    {
        tabWidget.addTab(page, QStringLiteral("Page"));
        tabWidget.addTab(new QLabel, QStringLiteral("Other"));
        // A page is laid out and shown only with its tab widget.
        tabWidget.setAttribute(Qt::WA_DontShowOnScreen);
        tabWidget.resize(160, 80);
        tabWidget.show();
    }
};

template <typename Option> Option optionOf(const QWidget& widget, QStyle::State state, const QSize& size)
{
    Option option;
    option.initFrom(&widget);
    option.state = state;
    option.rect = QRect(QPoint(0, 0), size);
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    return option;
}

std::vector<Element> elements(Models& m)
{
    const std::vector<StateCase> button{kNormal, kHover, kPressed, kDisabled};
    const std::vector<StateCase> toggle{kNormal,    kHover,   kPressed,  kOn,        kOnHover,
                                        kOnPressed, kFocused, kDisabled, kDisabledOn};
    const std::vector<StateCase> plain{kNormal, kDisabled};
    std::vector<Element> list;
    list.push_back({"push button", {120, 34}, toggle, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionButton>(m.push, st, {120, 34});
                        o.text = t;
                        s->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
                    }});
    list.push_back({"default push button",
                    {120, 34},
                    {kNormal, kHover, kFocused},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionButton>(m.push, st, {120, 34});
                        o.text = t;
                        o.features |= QStyleOptionButton::DefaultButton;
                        s->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
                    }});
    list.push_back(
        {"flat push button", {120, 34}, button, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
             auto o = optionOf<QStyleOptionButton>(m.push, st, {120, 34});
             o.features = QStyleOptionButton::Flat;
             o.text = t;
             s->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
         }});
    for (const bool raise : {false, true})
        list.push_back({raise ? "auto-raised tool button" : "tool button",
                        {120, 34},
                        toggle,
                        [&, raise](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                            auto o = optionOf<QStyleOptionToolButton>(
                                m.tool, st | (raise ? QStyle::State_AutoRaise : QStyle::State_None), {120, 34});
                            o.text = t;
                            o.subControls = QStyle::SC_ToolButton;
                            o.toolButtonStyle = Qt::ToolButtonTextOnly;
                            o.font = m.tool.font();
                            if (st & (QStyle::State_Sunken | QStyle::State_MouseOver))
                                o.activeSubControls = QStyle::SC_ToolButton;
                            s->drawComplexControl(QStyle::CC_ToolButton, &o, p, nullptr);
                        }});
    list.push_back(
        {"check box caption", {120, 24}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
             auto o = optionOf<QStyleOptionButton>(m.check, st | QStyle::State_On, {120, 24});
             o.text = t;
             s->drawControl(QStyle::CE_CheckBox, &o, p, nullptr);
         }});
    list.push_back({"radio caption", {120, 24}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionButton>(m.radio, st | QStyle::State_On, {120, 24});
                        o.text = t;
                        s->drawControl(QStyle::CE_RadioButton, &o, p, nullptr);
                    }});
    list.push_back({"combo box", {140, 28}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionComboBox>(m.combo, st, {140, 28});
                        o.currentText = t;
                        o.subControls = QStyle::SC_All;
                        s->drawComplexControl(QStyle::CC_ComboBox, &o, p, nullptr);
                        s->drawControl(QStyle::CE_ComboBoxLabel, &o, p, nullptr);
                    }});
    list.push_back({"line edit", {140, 28}, plain, [&](QPainter* p, QStyle*, QStyle::State st, const QString& t) {
                        m.edit.setEnabled(st & QStyle::State_Enabled);
                        m.edit.setText(t);
                        m.edit.resize(140, 28);
                        m.edit.render(p, QPoint(), QRegion(), QWidget::DrawChildren);
                    }});
    list.push_back(
        {"group box title", {160, 60}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
             auto o = optionOf<QStyleOptionGroupBox>(m.group, st, {160, 60});
             // The title opens a gap in the frame: without text it is drawn unseen.
             o.text = t.isEmpty() ? QStringLiteral("MWHM") : t;
             o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
             o.textColor = t.isEmpty() ? QColor(Qt::transparent) : m.group.palette().color(QPalette::WindowText);
             o.textAlignment = Qt::AlignLeft;
             s->drawComplexControl(QStyle::CC_GroupBox, &o, p, nullptr);
         }});
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{&m.list, &m.table})
        list.push_back({view == &m.list ? "list item" : "table cell",
                        {140, 24},
                        {kNormal, kSelected, kDisabled},
                        [&, view](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                            auto o = optionOf<QStyleOptionViewItem>(*view, st, {140, 24});
                            o.text = t;
                            o.features = QStyleOptionViewItem::HasDisplay;
                            o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                            o.font = p->font();
                            o.fontMetrics = p->fontMetrics();
                            p->fillRect(o.rect, o.palette.base());
                            s->drawControl(QStyle::CE_ItemViewItem, &o, p, view);
                        }});
    for (const bool framed : {false, true})
        list.push_back({framed ? "tab of a tab widget" : "tab",
                        {120, 30},
                        {kNormal, kSelected, kDisabled, kDisabledSelected},
                        [&, framed](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                            auto o = optionOf<QStyleOptionTab>(framed ? *m.tabWidget.tabBar() : m.tabs, st, {120, 30});
                            o.text = t;
                            o.shape = QTabBar::RoundedNorth;
                            o.position = QStyleOptionTab::OnlyOneTab;
                            // As a tab bar inside a tab widget has it.
                            if (framed)
                                o.features |= QStyleOptionTab::HasFrame;
                            s->drawControl(QStyle::CE_TabBarTab, &o, p, nullptr);
                        }});
    list.push_back(
        {"label on a tab page", {160, 80}, plain, [&](QPainter* p, QStyle*, QStyle::State st, const QString& t) {
             m.tabWidget.setEnabled(st & QStyle::State_Enabled);
             m.page->setText(t);
             m.tabWidget.render(p, QPoint(), QRegion(), QWidget::DrawChildren);
         }});
    list.push_back({"header section",
                    {120, 26},
                    {kNormal, kHover, kPressed, kDisabled},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionHeader>(m.header, st, {120, 26});
                        o.text = t;
                        o.textAlignment = Qt::AlignCenter;
                        s->drawControl(QStyle::CE_Header, &o, p, nullptr);
                    }});
    list.push_back({"menu item",
                    {140, 26},
                    {kNormal, kSelected, kDisabled},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionMenuItem>(m.menu, st, {140, 26});
                        o.text = t;
                        o.menuItemType = QStyleOptionMenuItem::Normal;
                        o.font = m.menu.font();
                        o.maxIconWidth = 0;
                        s->drawPrimitive(QStyle::PE_PanelMenu, &o, p, nullptr);
                        s->drawControl(QStyle::CE_MenuItem, &o, p, nullptr);
                    }});
    // Half done, the text stands on both; all done, on the chunk alone.
    for (const int progress : {50, 100})
        list.push_back({progress == 50 ? "progress bar text" : "progress bar text over the chunk",
                        {160, 26},
                        plain,
                        [&, progress](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                            auto o = optionOf<QStyleOptionProgressBar>(m.progress, st, {160, 26});
                            o.minimum = 0;
                            o.maximum = 100;
                            o.progress = progress;
                            o.text = t;
                            o.textVisible = true;
                            o.textAlignment = Qt::AlignCenter;
                            o.state |= QStyle::State_Horizontal;
                            s->drawControl(QStyle::CE_ProgressBar, &o, p, nullptr);
                        }});
    list.push_back({"menu bar item",
                    {100, 26},
                    {kNormal, kSelected, kDisabled},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionMenuItem>(m.menuBar, st, {100, 26});
                        o.text = t;
                        o.menuItemType = QStyleOptionMenuItem::Normal;
                        o.font = m.menuBar.font();
                        s->drawControl(QStyle::CE_MenuBarItem, &o, p, &m.menuBar);
                    }});
    list.push_back({"command link", {200, 44}, button, [&](QPainter* p, QStyle*, QStyle::State st, const QString& t) {
                        m.link.setEnabled(st & QStyle::State_Enabled);
                        m.link.setDown(st & QStyle::State_Sunken);
                        m.link.setText(t);
                        m.link.resize(200, 44);
                        m.link.render(p, QPoint(), QRegion(), QWidget::DrawChildren);
                    }});
    list.push_back(
        {"tool box title", {160, 26}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
             auto o = optionOf<QStyleOptionToolBox>(m.toolBox, st, {160, 26});
             o.text = t;
             s->drawControl(QStyle::CE_ToolBoxTab, &o, p, nullptr);
         }});
    return list;
}

// The best contrast of a text pixel against the fill at the same place, and the
// colour of that pixel; nothing when the text left no trace.
struct Measured {
    double contrast = 0;
    QColor text;
};

Measured measure(const QImage& with, const QImage& without)
{
    Measured best;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                const double ratio = she::contrastRatio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y)));
                if (ratio > best.contrast)
                    best = {ratio, QColor(with.pixel(x, y))};
            }
    return best;
}

// The best contrast of a pixel the change made outside the unchanged button
// (where it showed what lies behind) against the fill of the changed one, left
// of its caption and inside any ring.
double besideFill(const QImage& with, const QImage& without, const QColor& behind)
{
    const QColor fill(with.pixel(12, with.height() / 2));
    double best = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (without.pixel(x, y) == behind.rgb() && with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, she::contrastRatio(QColor(with.pixel(x, y)), fill));
    return best;
}

QImage drawn(const Element& element, QStyle* style, QStyle::State state, const QString& text, const QColor& behind)
{
    QImage image(element.size, QImage::Format_RGB32);
    image.fill(behind);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    element.draw(&painter, style, state, text);
    return image;
}

// Dresses the process in a shipped style, and says so when the style is
// really worn: a style the engine refused leaves Fusion in its place.
bool wear(const QString& path)
{
    if (StyleAttachEx(path, QString()) != 0)
        return false;
    return !QApplication::style()->inherits("QFusionStyle");
}

void polishModels(Models& models)
{
    QFont font = models.push.font();
    font.setPixelSize(15);
    font.setBold(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             &models.push, &models.tool, &models.check, &models.radio, &models.combo, &models.group, &models.list,
             &models.tabs, &models.header, &models.menu, &models.progress, &models.toolBox, &models.edit,
             &models.menuBar, &models.link, &models.table, &models.spin, &models.tabWidget}) {
        widget->setFont(font);
        widget->ensurePolished();
    }
}

// Runs check in every shipped style, worn, with widgets to take options from,
// and the window's colour the elements are drawn over.
void inEveryStyle(const std::function<void(const std::string&, Models&, QStyle*, const QColor&)>& check)
{
    auto program = startProgram();
    for (const QString& path : shippedStyles()) {
        const std::string styleName = QFileInfo(path).completeBaseName().toStdString();
        SCOPED_TRACE(styleName);
        ASSERT_TRUE(wear(path));
        Models models;
        polishModels(models);
        check(styleName, models, QApplication::style(), QApplication::palette().color(QPalette::Window));
    }
}

TEST(Readability, TextStandsOutFromItsFillInEveryStyleAndState)
{
    inEveryStyle([](const std::string& styleName, Models& models, QStyle* style, const QColor& behind) {
        for (const Element& element : elements(models)) {
            std::optional<QColor> enabledText;
            for (const StateCase& state : element.states) {
                const Measured m = measure(drawn(element, style, state.state, QStringLiteral("MWHM"), behind),
                                           drawn(element, style, state.state, QString(), behind));
                const bool disabled = !(state.state & QStyle::State_Enabled);
                EXPECT_GE(m.contrast, disabled ? 3.0 : 4.5) << styleName << ": " << element.name << ", " << state.name
                                                            << ": text " << m.text.name().toStdString();
                if (!disabled && !enabledText)
                    enabledText = m.text;
                if (disabled && enabledText)
                    EXPECT_NE(m.text, *enabledText) << styleName << ": " << element.name << " looks the same disabled";
            }
        }
    });
}

// A selected row of a real view, in the regular 12 px face Qt programs use and
// the row height a view gives it: there the text covers only the middle of a
// fill that may change from top to bottom, unlike a tall bold caption. Checks
// the selected cell of a table, list and tree, enabled and disabled, in the
// style worn; check is given the view's name, the state, the text's contrast
// and the selection's fill at the cell's middle without text.
void checkSelectedItems(const std::function<void(const std::string&, bool, const Measured&, const QColor&)>& check)
{
    QTableWidget table(3, 2);
    QListWidget list;
    QTreeWidget tree;
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    for (int row = 0; row < 3; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("MWHM cell")));
        list.addItem(QStringLiteral("MWHM item"));
        new QTreeWidgetItem(&tree, {QStringLiteral("MWHM node"), QStringLiteral("1")});
    }
    table.setCurrentCell(1, 0);
    list.setCurrentRow(1);
    tree.setCurrentItem(tree.topLevelItem(1));
    const struct {
        const char* name;
        QAbstractItemView* view;
        std::function<QRect()> itemRect;
        std::function<void(const QString&)> setText;
    } views[] = {
        {"table cell", &table, [&] { return table.visualItemRect(table.item(1, 0)); },
         [&](const QString& t) { table.item(1, 0)->setText(t); }},
        {"list item", &list, [&] { return list.visualItemRect(list.item(1)); },
         [&](const QString& t) { list.item(1)->setText(t); }},
        {"tree item", &tree, [&] { return tree.visualItemRect(tree.topLevelItem(1)); },
         [&](const QString& t) { tree.topLevelItem(1)->setText(0, t); }},
    };
    for (const auto& v : views) {
        // The platform's face, not the window's song face the program sets for itself.
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(12);
        v.view->setFont(font);
        v.view->setAttribute(Qt::WA_DontShowOnScreen);
        v.view->resize(260, 140);
        v.view->show();
        for (const bool enabled : {true, false}) {
            v.view->setEnabled(enabled);
            const QRect item = v.itemRect().translated(v.view->viewport()->pos());
            const auto shot = [&](const QString& text) {
                v.setText(text);
                QImage image(v.view->size(), QImage::Format_RGB32);
                v.view->render(&image);
                return image.copy(item);
            };
            const QImage bare = shot(QString());
            check(std::string("selected ") + v.name + (enabled ? "" : ", disabled"), enabled,
                  measure(shot(QStringLiteral("MWHM")), bare), bare.pixelColor(bare.width() / 2, bare.height() / 2));
        }
    }
}

TEST(Readability, SelectedItemsOfViewsReadInEveryStyle)
{
    inEveryStyle([](const std::string& styleName, Models&, QStyle*, const QColor&) {
        checkSelectedItems([&](const std::string& what, bool enabled, const Measured& m, const QColor&) {
            EXPECT_GE(m.contrast, enabled ? 4.5 : 3.0)
                << styleName << ": " << what << ": text " << m.text.name().toStdString();
        });
    });
}

// A selection of middle brightness that is light where the text stands (a gel,
// light above and dark below), on which neither its own white nor black reads,
// is taken darker in its own hue until its text reads.
TEST(Readability, ASelectionNoTextReadsOnGivesWayInItsHue)
{
    auto program = startProgram();
    QImage gel(24, 20, QImage::Format_RGB32);
    gel.fill(QColor(24, 77, 53)); // a dark frame round it
    for (int y = 2; y < 18; ++y) {
        const double t = (y - 2) / 15.0;
        for (int x = 2; x < 22; ++x)
            gel.setPixelColor(x, y, QColor(int(130 - 99 * t), int(196 - 89 * t), int(162 - 92 * t)));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    gel.save(&buffer, "PNG");
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Gel.she"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(".SHE 1\n[selection]\nimage = gel\nimage-margins = 6\ntext = #ffffff\n\n[image gel]\n" + png.toBase64() +
               "\n");
    file.close();
    ASSERT_TRUE(wear(path));
    const QColor given = gel.pixelColor(12, 10);
    checkSelectedItems([&](const std::string& what, bool enabled, const Measured& m, const QColor& fill) {
        EXPECT_GE(m.contrast, enabled ? 4.5 : 3.0) << what << ": text " << m.text.name().toStdString();
        if (enabled) {
            EXPECT_NEAR(fill.hsvHue(), given.hsvHue(), 6) << what << ": fill " << fill.name().toStdString();
            EXPECT_LT(fill.value(), given.value()) << what << ": fill " << fill.name().toStdString();
            EXPECT_EQ(m.text, QColor(Qt::white)) << what << ": the style's text is kept";
        }
    });
}

// An auto-raised tool button at rest shows its text on what lies behind it: a
// calendar's month and year stand on its heading, which the calendar fills in
// the selection colour.
TEST(Readability, ACalendarsHeadingReadsInEveryStyle)
{
    inEveryStyle([](const std::string& styleName, Models&, QStyle*, const QColor&) {
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2024, 5, 17));
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(12);
        calendar.setFont(font);
        calendar.setAttribute(Qt::WA_DontShowOnScreen);
        calendar.resize(320, 240);
        calendar.show();
        auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_TRUE(month);
        const QString shown = month->text();
        const auto shot = [&](const QString& text) {
            month->setText(text);
            QImage image(calendar.size(), QImage::Format_RGB32);
            calendar.render(&image);
            return image.copy(QRect(month->mapTo(&calendar, QPoint(0, 0)), month->size()));
        };
        const Measured m = measure(shot(shown), shot(QString()));
        EXPECT_GE(m.contrast, 4.5) << styleName << ": month " << m.text.name().toStdString();
    });
}

// A program that paints panels of its own inside a view fills them with the
// view's button colour and writes the view's text on them (the headings of a
// widget box): that text reads, and so does the button text.
TEST(Readability, PanelsProgramsPaintInViewsReadInEveryStyle)
{
    inEveryStyle([](const std::string& styleName, Models&, QStyle*, const QColor&) {
        QTreeWidget tree;
        tree.ensurePolished();
        const QPalette palette = tree.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            const double least = group == QPalette::Disabled ? 3.0 : 4.5;
            const QColor button = palette.color(group, QPalette::Button);
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                EXPECT_GE(she::contrastRatio(palette.color(group, role), button), least)
                    << styleName << ": role " << int(role) << (group == QPalette::Disabled ? ", disabled" : "") << ": "
                    << palette.color(group, role).name().toStdString() << " on " << button.name().toStdString();
        }
    });
}

// What shows a state beside the text: a checked button that is disabled, the
// focus, the arrows of a spin box, Qt's own icons on a button. Each is drawn
// with and without what it shows, and the change is measured.
TEST(Readability, StatesAndMarksShowInEveryStyle)
{
    constexpr QStyle::State kFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    inEveryStyle([&](const std::string& styleName, Models& models, QStyle* style, const QColor& behind) {
        const QIcon close = style->standardIcon(QStyle::SP_DialogCloseButton, nullptr, &models.push);
        const auto spinArrows = [&](QStyle::State state, QAbstractSpinBox::StepEnabled steps,
                                    QStyle::SubControls arrows) {
            return [&, state, steps, arrows](QPainter* p, bool shown) {
                auto o = optionOf<QStyleOptionSpinBox>(models.spin, state, {64, 22});
                o.frame = true;
                o.stepEnabled = steps;
                o.subControls =
                    QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | (shown ? arrows : QStyle::SC_None);
                style->drawComplexControl(QStyle::CC_SpinBox, &o, p, nullptr);
            };
        };
        const struct {
            const char* what;
            QSize size;
            double least; // the contrast the change must reach; 0: any change
            std::function<void(QPainter*, bool)> draw;
            // A ring round the button may reach it against the button's own fill, which it lies beside,
            // as a focus indicator's contrast is counted (Bootstrap's pale ring: 1.8 : 1 on white, 3.2 : 1
            // beside the button).
            bool besideFill = false;
        } cases[] = {
            {"disabled push button, checked",
             {120, 34},
             0,
             [&](QPainter* p, bool shown) {
                 // As a checkable button has it: raised unless checked.
                 auto o = optionOf<QStyleOptionButton>(models.push, shown ? QStyle::State_On : QStyle::State_Raised,
                                                       {120, 34});
                 style->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
             }},
            {"disabled tool button, checked",
             {120, 34},
             0,
             [&](QPainter* p, bool shown) {
                 auto o = optionOf<QStyleOptionToolButton>(models.tool, shown ? QStyle::State_On : QStyle::State_Raised,
                                                           {120, 34});
                 o.subControls = QStyle::SC_ToolButton;
                 o.toolButtonStyle = Qt::ToolButtonTextOnly;
                 style->drawComplexControl(QStyle::CC_ToolButton, &o, p, nullptr);
             }},
            {"push button focus",
             {120, 34},
             3.0,
             [&](QPainter* p, bool shown) {
                 auto o = optionOf<QStyleOptionButton>(
                     models.push, kEnabled | QStyle::State_Raised | (shown ? kFocus : QStyle::State_None), {120, 34});
                 o.text = QStringLiteral("MWHM");
                 style->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
             },
             true},
            {"command link focus",
             {200, 44},
             3.0,
             [&](QPainter* p, bool shown) {
                 auto o = optionOf<QStyleOptionButton>(
                     models.link, kEnabled | QStyle::State_Raised | (shown ? kFocus : QStyle::State_None), {200, 44});
                 o.features |= QStyleOptionButton::CommandLinkButton;
                 style->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
             }},
            {"combo box focus",
             {140, 28},
             3.0,
             [&](QPainter* p, bool shown) {
                 auto o = optionOf<QStyleOptionComboBox>(models.combo, kEnabled | (shown ? kFocus : QStyle::State_None),
                                                         {140, 28});
                 o.subControls = QStyle::SC_All;
                 style->drawComplexControl(QStyle::CC_ComboBox, &o, p, nullptr);
             }},
            {"spin box arrows", {64, 22}, 3.0, spinArrows(kEnabled, kBothSteps, kBothArrows)},
            {"spin box arrows, disabled", {64, 22}, 3.0, spinArrows(QStyle::State_None, kBothSteps, kBothArrows)},
            // The arrow of a step that cannot be taken (at the end of the range) is dimmed, but shows.
            {"spin box arrow at the end",
             {64, 22},
             3.0,
             spinArrows(kEnabled, QAbstractSpinBox::StepUpEnabled, QStyle::SC_SpinBoxDown)},
            {"standard icon on a button",
             {60, 34},
             3.0,
             [&](QPainter* p, bool shown) {
                 auto o = optionOf<QStyleOptionButton>(models.push, kEnabled | QStyle::State_Raised, {60, 34});
                 o.icon = shown ? close : QIcon();
                 o.iconSize = QSize(16, 16);
                 style->drawControl(QStyle::CE_PushButton, &o, p, nullptr);
             }},
        };
        for (const auto& c : cases) {
            const auto drawOne = [&](bool shown) {
                QImage image(c.size, QImage::Format_RGB32);
                image.fill(behind);
                QPainter painter(&image);
                c.draw(&painter, shown);
                return image;
            };
            const QImage with = drawOne(true);
            const QImage without = drawOne(false);
            if (c.least == 0)
                EXPECT_NE(with, without) << styleName << ": " << c.what << " looks like the unchecked one";
            else
                EXPECT_GE(
                    std::max(measure(with, without).contrast, c.besideFill ? besideFill(with, without, behind) : 0.0),
                    c.least)
                    << styleName << ": " << c.what;
        }
    });
}

} // namespace
