// A plain Qt Widgets program that knows nothing of Tavrinel: the tests dress it
// through the style plugin alone. "--grab FILE" saves the sample panel as a
// PNG and quits; without it a window holding every common widget kind shows.

#include "sample_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

std::unique_ptr<QWidget> makeGallery()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Tavrinel style sample"));
    auto* grid = new QGridLayout(window.get());

    auto* buttons = new QGroupBox(QStringLiteral("Buttons"));
    auto* buttonColumn = new QVBoxLayout(buttons);
    auto* normal = new QPushButton(QStringLiteral("Push button"));
    auto* byDefault = new QPushButton(QStringLiteral("Default"));
    byDefault->setDefault(true);
    auto* off = new QPushButton(QStringLiteral("Disabled"));
    off->setEnabled(false);
    auto* tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    tool->setCheckable(true);
    tool->setChecked(true);
    for (QWidget* widget : {static_cast<QWidget*>(normal), static_cast<QWidget*>(byDefault), static_cast<QWidget*>(off),
                            static_cast<QWidget*>(tool)})
        buttonColumn->addWidget(widget);
    grid->addWidget(buttons, 0, 0);

    auto* choices = new QGroupBox(QStringLiteral("Choices"));
    choices->setCheckable(true);
    auto* choiceColumn = new QVBoxLayout(choices);
    auto* check = new QCheckBox(QStringLiteral("Check box"));
    check->setChecked(true);
    auto* checkOff = new QCheckBox(QStringLiteral("Disabled"));
    checkOff->setEnabled(false);
    auto* radio = new QRadioButton(QStringLiteral("Radio button"));
    radio->setChecked(true);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Combo box"), QStringLiteral("Second")});
    for (QWidget* widget : {static_cast<QWidget*>(check), static_cast<QWidget*>(checkOff), static_cast<QWidget*>(radio),
                            static_cast<QWidget*>(combo)})
        choiceColumn->addWidget(widget);
    grid->addWidget(choices, 0, 1);

    auto* inputs = new QGroupBox(QStringLiteral("Inputs"));
    auto* inputColumn = new QVBoxLayout(inputs);
    auto* line = new QLineEdit(QStringLiteral("Line edit"));
    auto* spin = new QSpinBox;
    spin->setValue(42);
    auto* date = new QDateEdit(QDate(2026, 12, 18));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    slider->setTickPosition(QSlider::TicksBelow);
    auto* progress = new QProgressBar;
    progress->setValue(70);
    for (QWidget* widget : {static_cast<QWidget*>(line), static_cast<QWidget*>(spin), static_cast<QWidget*>(date),
                            static_cast<QWidget*>(slider), static_cast<QWidget*>(progress)})
        inputColumn->addWidget(widget);
    grid->addWidget(inputs, 1, 0);

    auto* tabs = new QTabWidget;
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("First item"), QStringLiteral("Second item"), QStringLiteral("Third item")});
    list->setCurrentRow(1);
    tabs->addTab(list, QStringLiteral("List"));
    tabs->addTab(new QTextEdit(QStringLiteral("Text edit")), QStringLiteral("Text"));
    grid->addWidget(tabs, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("A label on the window")), 2, 0);
    grid->addWidget(new QScrollBar(Qt::Horizontal), 2, 1);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qsizetype grab = arguments.indexOf(QStringLiteral("--grab"));
    if (grab > 0) {
        if (grab + 1 >= arguments.size()) {
            std::fprintf(stderr, "sample: --grab needs a file\n");
            return 2;
        }
        // What the program can learn of the style it was given, as any program would ask.
        const QStyle* style = QApplication::style();
        std::printf("style %s, class %s%s\n", qUtf8Printable(style->name()), style->metaObject()->className(),
                    style->property("tavrinelRefused").toBool() ? ", refused" : "");
        const auto panel = makeSamplePanel();
        return renderSample(panel.get()).save(arguments[grab + 1], "PNG") ? 0 : 1;
    }
    const auto window = makeGallery();
    window->show();
    return QApplication::exec();
}
