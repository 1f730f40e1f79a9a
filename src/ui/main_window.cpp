#include "ui/main_window.h"

#include "platform/song_font.h"
#include "ui/accessibility.h"
#include "ui/look_units.h"
#include "ui/window_description.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <array>

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("窗口"));
    setWindowTitle(QString::fromUtf8(kMainWindowSettings.title));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tavrinel-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tavrinel-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    setFixedSize(kMainWindowSettings.clientSize);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    int keys = 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier)
        keys |= 1;
    if (modifiers & Qt::ShiftModifier)
        keys |= 2;
    if (modifiers & Qt::AltModifier)
        keys |= 4;
    emit mouseMoved(std::clamp(at.x(), 0, 65535), std::clamp(at.y(), 0, 65535), keys);
    QWidget::mouseMoveEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        emit aboutToBeDestroyed();
    }
    event->accept();
}

namespace {

QWidget* makeWidget(const UnitDescription& unit, QWidget* container)
{
    const QString caption = *unit.caption ? QCoreApplication::translate("window", unit.caption) : QString();
    switch (unit.kind) {
    case UnitKind::Button: {
        auto* button = new Button(container);
        button->setCaption(caption);
        return button;
    }
    case UnitKind::EditBox: {
        auto* edit = new EditBox(container);
        edit->setText(caption);
        return edit;
    }
    case UnitKind::SliderBar: {
        auto* slider = new SliderBar(container);
        slider->setRange(unit.rangeMin, unit.rangeMax);
        slider->setPosition(unit.position);
        return slider;
    }
    case UnitKind::FileBox:
        return new FileBox(container);
    case UnitKind::PicBox:
        return new PicBox(container);
    case UnitKind::CheckBox: {
        auto* check = new CheckBox(container);
        check->setText(caption);
        check->setChecked(unit.checked);
        return check;
    }
    case UnitKind::GroupBox: {
        auto* group = new GroupBox(container);
        group->setTitle(caption);
        return group;
    }
    case UnitKind::Label:
    case UnitKind::TransLabel: {
        auto* label = new Label(container, unit.kind == UnitKind::Label);
        label->setCaption(caption);
        label->setAlignment(unit.alignment | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(unit.textColour));
        label->setPalette(palette);
        return label;
    }
    case UnitKind::Window:
    case UnitKind::CommonDlg:
        break;
    }
    return nullptr;
}

QObject* makeDialog(const UnitDescription& unit, QObject* owner)
{
    switch (unit.dialog) {
    case DialogKind::OpenFile: {
        auto* dialog = new FileDialogUnit(owner, FileDialogUnit::Mode::Open);
        dialog->title = QCoreApplication::translate("window", "打开Velt皮肤文件.she");
        dialog->filter = QCoreApplication::translate("window", "Velt皮肤文件(*.she)|*.she|所有文件|*.*");
        dialog->fileMustExist = true;
        return dialog;
    }
    case DialogKind::SaveFile: {
        auto* dialog = new FileDialogUnit(owner, FileDialogUnit::Mode::Save);
        dialog->filter =
            QCoreApplication::translate(
                "window", "图片文件(*.jpg)|*.jpg|图片文件(*.gif)|*.gif|图片文件(*.bmp)|*.bmp|所有文件(*.*)|*.*|") +
            QCoreApplication::translate("window", "PNG 图片(*.png)|*.png|");
        // A name typed without an extension takes the chosen filter's.
        const std::array suffixes{"jpg", "gif", "bmp", "jpg", "png"};
        static_assert(suffixes.size() == kSavePngFilter + 1);
        for (int i = 0; i < int(suffixes.size()); ++i)
            dialog->filterSuffixes.insert(i, QString::fromLatin1(suffixes[std::size_t(i)]));
        dialog->defaultSuffix = QStringLiteral("jpg");
        dialog->confirmOverwrite = true;
        return dialog;
    }
    case DialogKind::ChooseFont:
        return new FontDialogUnit(owner);
    case DialogKind::None:
        break;
    }
    return nullptr;
}

// The tab order: the reverse of the description, over the units that take focus.
void setTabOrder(const LoadedWindow& loaded)
{
    QWidget* previous = nullptr;
    for (auto it = kWindowDescription.rbegin(); it != kWindowDescription.rend(); ++it) {
        auto* widget = qobject_cast<QWidget*>(loaded.byName.value(QString::fromUtf8(it->name)));
        if (!widget || widget == loaded.window.get() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// A label's caption as the name of the unit behind it: without the colon that
// leads the eye on to the unit.
QString nameFromCaption(QString caption)
{
    caption = caption.trimmed();
    while (caption.endsWith(QChar(0xFF1A)) || caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// Names for assistive technology: a box by the label in front of it (which
// becomes its buddy), a picture box and a tick by their look, and the units no
// caption names by the description's own name for them.
void nameUnits(const LoadedWindow& loaded)
{
    for (const UnitDescription& unit : kWindowDescription) {
        auto* widget = qobject_cast<QWidget*>(loaded.byName.value(QString::fromUtf8(unit.name)));
        if (!widget)
            continue;
        if (unit.label) {
            if (auto* label = qobject_cast<QLabel*>(loaded.byName.value(QString::fromUtf8(unit.label)))) {
                if (!label->buddy())
                    label->setBuddy(widget);
                widget->setAccessibleName(nameFromCaption(label->text()));
            }
        }
        if (unit.accessibleName)
            widget->setAccessibleName(QCoreApplication::translate("window", unit.accessibleName));
    }
    for (const LookUnits& row : kLookUnits) {
        const QString look = QCoreApplication::translate("looks", lookRow(row.look).title);
        (loaded.units.*row.pictureBox)->setAccessibleName(look);
        (loaded.units.*row.checkBox)->setAccessibleDescription(look);
    }
}

} // namespace

QPoint windowPlacement(const QRect& area, const QSize& outer)
{
    // Centred; what does not fit hangs off the right and the bottom, never off
    // the top with the title bar and the top buttons.
    return {area.left() + std::max(0, (area.width() - outer.width()) / 2),
            area.top() + std::max(0, (area.height() - outer.height()) / 2)};
}

std::unique_ptr<LoadedWindow> loadMainWindow()
{
    installUnitAccessibility();
    auto loaded = std::make_unique<LoadedWindow>();
    loaded->window = std::make_unique<MainWindow>();
    MainWindow* window = loaded->window.get();
    loaded->byName.insert(window->objectName(), window);

    // Containers come after their units in the description: make every widget
    // first, then place each in its container.
    for (const UnitDescription& unit : kWindowDescription) {
        if (unit.kind == UnitKind::Window)
            continue;
        QObject* object = unit.kind == UnitKind::CommonDlg ? makeDialog(unit, window) : makeWidget(unit, window);
        object->setObjectName(QString::fromUtf8(unit.name));
        loaded->byName.insert(object->objectName(), object);
    }
    // Stacking: the first unit of a container lies on top, so raise from the last.
    for (auto it = kWindowDescription.rbegin(); it != kWindowDescription.rend(); ++it) {
        auto* widget = qobject_cast<QWidget*>(loaded->byName.value(QString::fromUtf8(it->name)));
        if (!widget || widget == window)
            continue;
        if (it->container)
            widget->setParent(qobject_cast<QWidget*>(loaded->byName.value(QString::fromUtf8(it->container))));
        widget->setGeometry(it->left, it->top, it->width, it->height);
        if (it->font == UnitFont::Song12)
            widget->setFont(songFont(12));
        else if (it->font == UnitFont::Song16)
            widget->setFont(songFont(16));
        widget->setVisible(it->visible);
        widget->raise();
    }

    Units& units = loaded->units;
    units.窗口 = window;
// A type inside a template argument cannot take the parentheses the check asks for.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define TAVRINEL_BIND_UNIT(Type, name) units.name = qobject_cast<Type*>(loaded->byName.value(QStringLiteral(#name)));
    TAVRINEL_UNITS(TAVRINEL_BIND_UNIT)
#undef TAVRINEL_BIND_UNIT
    units.样式文件监视 = new FileWatch(window);

    // Units that take the pointer keep its moves; labels and frames let them
    // through to the window's own handler.
    for (QObject* object : std::as_const(loaded->byName)) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget == window)
            continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget))
            widget->setMouseTracking(true); // they ignore the move, which goes on to their container
        else
            widget->setAttribute(Qt::WA_NoMousePropagation);
    }

    // The file list starts on the current folder.
    units.文件框1->setFolder(QString());
    setTabOrder(*loaded);
    nameUnits(*loaded);
    units.文件框1->setFocus(Qt::OtherFocusReason);

    const QScreen* screen = QGuiApplication::primaryScreen();
    window->move(windowPlacement(screen ? screen->availableGeometry() : QRect(), kMainWindowSettings.outerSize));

    return loaded;
}

void runCreatedAndShow(LoadedWindow& loaded)
{
    emit loaded.window->created();
    loaded.window->show();
    loaded.window->activateWindow();
}
