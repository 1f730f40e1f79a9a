#pragma once
// A window holding every kind of Qt widget, in the states a style paints
// differently, for screenshots and for tests that look at rendered pixels.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDateEdit>
#include <QDial>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// A button with Qt's own close icon, taken anew from each style it is shown in.
class CloseButton : public QPushButton {
public:
    CloseButton() : QPushButton(QStringLiteral("Close")) {}

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
        QPushButton::changeEvent(event);
    }
};

inline std::unique_ptr<QWidget> makeWidgetGallery()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("gallery"));
    auto* grid = new QGridLayout(window.get());
    int row = 0;
    const auto put = [&](QWidget* widget, int column, bool enabled = true) {
        widget->setEnabled(enabled);
        grid->addWidget(widget, row, column);
    };
    for (const bool enabled : {true, false}) {
        auto* push = new QPushButton(QStringLiteral("Push"));
        put(push, 0, enabled);
        auto* preferred = new QPushButton(QStringLiteral("Default"));
        preferred->setDefault(true);
        put(preferred, 1, enabled);
        auto* flat = new QPushButton(QStringLiteral("Flat"));
        flat->setFlat(true);
        put(flat, 2, enabled);
        auto* menuButton = new QPushButton(QStringLiteral("Menu"));
        auto* menu = new QMenu(menuButton);
        menu->addAction(QStringLiteral("One"));
        menuButton->setMenu(menu);
        put(menuButton, 3, enabled);
        auto* tool = new QToolButton;
        tool->setText(QStringLiteral("Tool"));
        tool->setCheckable(true);
        tool->setChecked(true);
        put(tool, 4, enabled);
        auto* raised = new QToolButton;
        raised->setText(QStringLiteral("Raise"));
        raised->setAutoRaise(true);
        put(raised, 5, enabled);
        auto* toggle = new QPushButton(QStringLiteral("Toggle"));
        toggle->setCheckable(true);
        toggle->setChecked(true);
        put(toggle, 6, enabled);
        ++row;

        auto* check = new QCheckBox(QStringLiteral("Check"));
        check->setChecked(true);
        put(check, 0, enabled);
        auto* unchecked = new QCheckBox(QStringLiteral("Clear"));
        put(unchecked, 1, enabled);
        auto* partly = new QCheckBox(QStringLiteral("Partly"));
        partly->setTristate(true);
        partly->setCheckState(Qt::PartiallyChecked);
        put(partly, 2, enabled);
        auto* radio = new QRadioButton(QStringLiteral("Radio"));
        radio->setChecked(true);
        put(radio, 3, enabled);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Combo"), QStringLiteral("Two")});
        put(combo, 4, enabled);
        auto* editable = new QComboBox;
        editable->setEditable(true);
        editable->addItem(QStringLiteral("Editable"));
        put(editable, 5, enabled);
        ++row;

        auto* line = new QLineEdit(QStringLiteral("Line edit"));
        put(line, 0, enabled);
        auto* spin = new QSpinBox;
        spin->setValue(42);
        put(spin, 1, enabled);
        auto* date = new QDateEdit(QDate(2024, 5, 17));
        put(date, 2, enabled);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setValue(40);
        put(slider, 3, enabled);
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        bar->setValue(30);
        put(bar, 4, enabled);
        auto* progress = new QProgressBar;
        progress->setValue(60);
        put(progress, 5, enabled);
        auto* done = new QProgressBar;
        done->setValue(100);
        put(done, 6, enabled);
        ++row;

        auto* group = new QGroupBox(QStringLiteral("Group"));
        auto* inGroup = new QVBoxLayout(group);
        inGroup->addWidget(new QLabel(QStringLiteral("Label in group")));
        auto* opaque = new QLabel(QStringLiteral("Opaque"));
        opaque->setAutoFillBackground(true);
        inGroup->addWidget(opaque);
        inGroup->addWidget(new QPushButton(QStringLiteral("In group")));
        put(group, 0, enabled);
        auto* checkable = new QGroupBox(QStringLiteral("Checkable"));
        checkable->setCheckable(true);
        (new QVBoxLayout(checkable))->addWidget(new QLabel(QStringLiteral("Inside")));
        put(checkable, 1, enabled);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("Page one")), QStringLiteral("Tab one"));
        tabs->addTab(new QLabel(QStringLiteral("Page two")), QStringLiteral("Tab two"));
        put(tabs, 2, enabled);
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("Item"), QStringLiteral("Selected"), QStringLiteral("Red")});
        list->item(1)->setSelected(true);
        list->item(2)->setForeground(Qt::red);
        list->setFixedHeight(70);
        put(list, 3, enabled);
        auto* tree = new QTreeWidget;
        tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
        auto* parent = new QTreeWidgetItem(tree, {QStringLiteral("Parent"), QStringLiteral("1")});
        new QTreeWidgetItem(parent, {QStringLiteral("Child"), QStringLiteral("2")});
        tree->expandAll();
        tree->setFixedHeight(90);
        put(tree, 4, enabled);
        auto* text = new QTextEdit(QStringLiteral("Text edit"));
        text->setFixedHeight(70);
        put(text, 5, enabled);
        ++row;

        auto* link = new QCommandLinkButton(QStringLiteral("Command link"));
        put(link, 0, enabled);
        auto* dial = new QDial;
        dial->setFixedSize(50, 50);
        put(dial, 1, enabled);
        auto* box = new QToolBox;
        box->addItem(new QLabel(QStringLiteral("Page")), QStringLiteral("Tool box"));
        box->addItem(new QLabel(QStringLiteral("Other")), QStringLiteral("Second"));
        put(box, 2, enabled);
        auto* table = new QTableWidget(2, 2);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cell")));
        table->setFixedHeight(90);
        put(table, 3, enabled);
        auto* vertical = new QSlider(Qt::Vertical);
        vertical->setFixedHeight(60);
        put(vertical, 4, enabled);
        auto* label = new QLabel(QStringLiteral("Plain label"));
        put(label, 5, enabled);
        put(new CloseButton, 6, enabled);
        ++row;
    }
    auto* calendar = new QCalendarWidget;
    calendar->setSelectedDate(QDate(2024, 5, 17));
    grid->addWidget(calendar, row, 0, 1, 3);
    auto* menuBar = new QMenuBar;
    menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    menuBar->addMenu(QStringLiteral("Edit"));
    grid->addWidget(menuBar, row, 3, 1, 3, Qt::AlignTop);
    // A standing bar writes its text turned, over the chunk and the groove.
    auto* standing = new QProgressBar;
    standing->setOrientation(Qt::Vertical);
    standing->setTextVisible(true);
    standing->setValue(50);
    standing->setFixedHeight(120);
    grid->addWidget(standing, row, 6, Qt::AlignTop);
    return window;
}
