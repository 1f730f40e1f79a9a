// Text on its fill, in every shipped style, for each element that bears text
// and each state it is drawn in: the contrast is measured from rendered
// pixels, the element drawn once with its text and once without.

#include "style/engine/model.h"
#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBox>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QStyle::State kEnabled = QStyle::State_Enabled | QStyle::State_Active;

struct StateCase {
    const char* name;
    QStyle::State state;
};
const StateCase kNormal{"normal", kEnabled | QStyle::State_Raised};
const StateCase kHover{"hover", kEnabled | QStyle::State_Raised | QStyle::State_MouseOver};
const StateCase kPressed{"pressed", kEnabled | QStyle::State_Sunken};
const StateCase kOn{"on", kEnabled | QStyle::State_On};
const StateCase kSelected{"selected", kEnabled | QStyle::State_Selected};
const StateCase kDisabled{"disabled", QStyle::State_None};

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
    const std::vector<StateCase> toggle{kNormal, kHover, kPressed, kOn, kDisabled};
    const std::vector<StateCase> plain{kNormal, kDisabled};
    std::vector<Element> list;
    list.push_back({"push button", {120, 34}, button, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionButton>(m.push, st, {120, 34});
                        o.text = t;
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
    list.push_back({"list item",
                    {140, 24},
                    {kNormal, kSelected, kDisabled},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionViewItem>(m.list, st, {140, 24});
                        o.text = t;
                        o.features = QStyleOptionViewItem::HasDisplay;
                        o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                        o.font = p->font();
                        o.fontMetrics = p->fontMetrics();
                        p->fillRect(o.rect, o.palette.base());
                        s->drawControl(QStyle::CE_ItemViewItem, &o, p, &m.list);
                    }});
    list.push_back({"tab",
                    {120, 30},
                    {kNormal, kSelected, kDisabled},
                    [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
                        auto o = optionOf<QStyleOptionTab>(m.tabs, st, {120, 30});
                        o.text = t;
                        o.shape = QTabBar::RoundedNorth;
                        o.position = QStyleOptionTab::OnlyOneTab;
                        s->drawControl(QStyle::CE_TabBarTab, &o, p, nullptr);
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
    list.push_back(
        {"progress bar text", {160, 26}, plain, [&](QPainter* p, QStyle* s, QStyle::State st, const QString& t) {
             auto o = optionOf<QStyleOptionProgressBar>(m.progress, st, {160, 26});
             o.minimum = 0;
             o.maximum = 100;
             o.progress = 50;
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

TEST(Readability, TextStandsOutFromItsFillInEveryStyleAndState)
{
    auto program = startProgram();
    for (const QString& path : shippedStyles()) {
        const std::string styleName = QFileInfo(path).completeBaseName().toStdString();
        SCOPED_TRACE(styleName);
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        Models models;
        QFont font = models.push.font();
        font.setPixelSize(15);
        font.setBold(true);
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 &models.push, &models.tool, &models.check, &models.radio, &models.combo, &models.group, &models.list,
                 &models.tabs, &models.header, &models.menu, &models.progress, &models.toolBox, &models.edit,
                 &models.menuBar, &models.link}) {
            widget->setFont(font);
            widget->ensurePolished();
        }
        QStyle* style = QApplication::style();
        const QColor behind = QApplication::palette().color(QPalette::Window);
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
    }
}

} // namespace
