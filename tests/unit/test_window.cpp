// The main window as built from its description, the unit semantics the handlers
// rely on, and start-up and shutdown.

#include "app/lifecycle.h"
#include "platform/process.h"
#include "preview/current_font.h"
#include "support.h"
#include "ui/window_description.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

QWidget* widget(ProgramFixture& program, const char* name)
{
    return qobject_cast<QWidget*>(program.loaded->byName.value(QString::fromUtf8(name)));
}

QString captionOf(QObject* object)
{
    if (auto* button = qobject_cast<Button*>(object))
        return button->caption();
    if (auto* edit = qobject_cast<EditBox*>(object))
        return edit->content();
    if (auto* label = qobject_cast<Label*>(object))
        return label->caption();
    if (auto* check = qobject_cast<QCheckBox*>(object))
        return check->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    return {};
}

TEST(Window, EveryUnitIsBuiltAsDescribed)
{
    auto program = startProgram(false);
    ASSERT_EQ(kWindowDescription.size(), 43u);
    ASSERT_EQ(program->loaded->byName.size(), 43);
    for (const UnitDescription& unit : kWindowDescription) {
        SCOPED_TRACE(unit.name);
        QObject* object = program->loaded->byName.value(QString::fromUtf8(unit.name));
        ASSERT_NE(object, nullptr);
        if (unit.kind == UnitKind::Window || unit.kind == UnitKind::CommonDlg) {
            EXPECT_FALSE(qobject_cast<QWidget*>(object) && unit.kind == UnitKind::CommonDlg);
            continue;
        }
        auto* w = qobject_cast<QWidget*>(object);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), QRect(unit.left, unit.top, unit.width, unit.height));
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(unit.container ? unit.container : "窗口"));
        EXPECT_EQ(captionOf(w), QString::fromUtf8(unit.caption));
        EXPECT_EQ(w->isVisibleTo(program->loaded->window.get()), unit.visible);
        EXPECT_TRUE(w->isEnabled());
    }
    Units& u = program->units();
    EXPECT_EQ(u.滑块条1->minimum(), 15);
    EXPECT_EQ(u.滑块条1->maximum(), 250);
    EXPECT_EQ(u.滑块条1->position(), 130);
    EXPECT_EQ(u.滑块条2->maximum(), 60);
    EXPECT_EQ(u.滑块条2->position(), 35);
    for (CheckBox* check : {u.选择框1, u.选择框2, u.选择框3, u.选择框4})
        EXPECT_TRUE(check->checked());
    EXPECT_EQ(u.标签4->font().pixelSize(), 16);
    EXPECT_EQ(u.标签5->font().pixelSize(), 12);
    EXPECT_EQ(u.标签_当前皮肤->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_TRUE(u.标签_当前皮肤->alignment() & Qt::AlignRight);
    EXPECT_EQ(u.通用对话框3->defaultSuffix, "jpg");
    EXPECT_TRUE(u.通用对话框3->confirmOverwrite);
}

// Positions in the window's client area, as the layout gives them: each unit
// sits inside the right container.
TEST(Window, UnitsSitWhereTheLayoutPutsThem)
{
    auto program = startProgram(false);
    struct At {
        const char* name;
        int x, y;
    };
    const At expected[] = {
        {"按钮1", 352, 391},       {"标签5", 48, 542},          {"编辑框R", 213, 542},     {"编辑框G", 268, 542},
        {"编辑框B", 327, 542},     {"按钮_恢复默认", 352, 448}, {"编辑框高度", 128, 476},  {"编辑框宽度", 128, 444},
        {"滑块条2", 153, 475},     {"滑块条1", 153, 443},       {"透明标签8", 32, 476},    {"透明标签7", 32, 444},
        {"编辑框1", 126, 392},     {"透明标签6", 32, 393},      {"图片框4禁止", 160, 304}, {"图片框3按下", 160, 235},
        {"图片框2点燃", 160, 166}, {"图片框1正常", 160, 97},    {"选择框1", 332, 93},      {"选择框2", 332, 169},
        {"选择框3", 332, 241},     {"选择框4", 332, 309},       {"按钮_示例", 159, 18},    {"文件框1", 416, 72},
        {"标签4", 314, 543},       {"标签3", 257, 543},         {"标签2", 199, 543},       {"透明标签1", 55, 93},
        {"透明标签2", 55, 168},    {"透明标签3", 55, 239},      {"透明标签4", 55, 306},
    };
    for (const At& at : expected) {
        QWidget* w = widget(*program, at.name);
        EXPECT_EQ(w->mapTo(program->loaded->window.get(), QPoint(0, 0)), QPoint(at.x, at.y)) << at.name;
    }
}

TEST(Window, PlacedInTheMiddleOfTheFreeAreaWithItsTopLeftCornerAlwaysOnIt)
{
    const QSize outer(606, 645);
    const struct {
        QRect area;
        QPoint at;
    } cases[] = {
        {QRect(0, 0, 1280, 1024), QPoint(337, 189)},
        {QRect(0, 32, 1280, 992), QPoint(337, 205)},    // a panel along the top
        {QRect(64, 0, 1216, 1024), QPoint(369, 189)},   // a panel on the left
        {QRect(0, 0, 640, 512), QPoint(17, 0)},         // 1280 x 1024 at a scale of 2: too low
        {QRect(0, 24, 640, 488), QPoint(17, 24)},       // too low, below a panel
        {QRect(100, 50, 500, 400), QPoint(100, 50)},    // fits neither way
        {QRect(1280, 0, 1920, 1080), QPoint(1937, 217)} // a second screen on the right
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowPlacement(c.area, outer), c.at) << c.area.x() << "," << c.area.y();
}

TEST(Window, StackingTabOrderAndFirstFocus)
{
    auto program = startProgram(false);
    // The first unit of a container lies on top of the later ones.
    QWidget* window = program->loaded->window.get();
    const QObjectList children = window->children();
    auto stackIndex = [&](const char* name) { return children.indexOf(widget(*program, name)); };
    EXPECT_GT(stackIndex("按钮2"), stackIndex("按钮_示例"));
    EXPECT_GT(stackIndex("按钮_示例"), stackIndex("文件框1"));

    const char* order[] = {"文件框1", "按钮_示例", "选择框4", "选择框3",    "选择框2",    "选择框1",
                           "编辑框1", "滑块条1",   "滑块条2", "编辑框宽度", "编辑框高度", "按钮_恢复默认",
                           "编辑框B", "编辑框G",   "编辑框R", "按钮1",      "按钮3",      "按钮2"};
    QWidget* w = widget(*program, "文件框1");
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget* next = w->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisibleTo(window))
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName(), QString::fromUtf8(order[i])) << "after " << order[i - 1];
        w = next;
    }
    QSignalSpy selections(program->units().文件框1, &FileBox::selectionChanged);
    runCreatedAndShow(*program->loaded);
    QApplication::setActiveWindow(window);
    EXPECT_EQ(QApplication::focusWidget(), widget(*program, "文件框1"));
    // Taking the focus selects nothing and raises no selection event.
    EXPECT_EQ(program->units().文件框1->selectedFile(), "");
    EXPECT_EQ(selections.count(), 0);
}

TEST(Window, GeometryWritesAreLimited)
{
    auto program = startProgram(false);
    QWidget* button = program->units().按钮_示例;
    struct Case {
        int value;
        int size;
        int position;
    };
    const Case cases[] = {{-5, 0, -5},           {0, 0, 0},          {130, 130, 130}, {32627, 32627, 32627},
                          {99999, 32627, 32627}, {-99999, 0, -32627}};
    for (const Case& c : cases) {
        setUnitWidth(button, c.value);
        setUnitHeight(button, c.value);
        setUnitLeft(button, c.value);
        setUnitTop(button, c.value);
        EXPECT_EQ(unitWidth(button), c.size) << c.value;
        EXPECT_EQ(unitHeight(button), c.size) << c.value;
        EXPECT_EQ(unitLeft(button), c.position) << c.value;
        EXPECT_EQ(unitTop(button), c.position) << c.value;
    }
}

TEST(Units, EditBoxReportsEveryWriteOnceInsideIt)
{
    QWidget parent;
    EditBox edit(&parent);
    int runs = 0;
    QString seen;
    QObject::connect(&edit, &EditBox::contentChanged, [&] {
        ++runs;
        seen = edit.content();
    });
    edit.setContent(QStringLiteral("130"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "130");
    edit.setContent(QStringLiteral("130"));
    EXPECT_EQ(runs, 2);
    parent.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("12"));
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(seen, "13012");
}

TEST(Units, SliderWritesAreSilentUserMovesAreNot)
{
    QWidget parent;
    SliderBar slider(&parent);
    slider.setRange(15, 60);
    QSignalSpy moves(&slider, &SliderBar::positionChanged);
    slider.setPosition(100);
    EXPECT_EQ(slider.position(), 60);
    slider.setPosition(-3);
    EXPECT_EQ(slider.position(), 15);
    EXPECT_EQ(moves.count(), 0);
    parent.show();
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.position(), 16);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    EXPECT_EQ(slider.position(), 21);
    EXPECT_EQ(moves.count(), 2);
}

TEST(Units, FileListListsPlainFilesSortedAndKeepsItsSelection)
{
    QTemporaryDir folder;
    for (const char* name : {"b.she", "A.she", "c 2.she", ".hidden", "中文.she"}) {
        QFile file(folder.path() + "/" + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(folder.path()).mkdir("sub");
    QWidget parent;
    FileBox list(&parent);
    QSignalSpy selections(&list, &FileBox::selectionChanged);
    list.setFolder(folder.path());
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    EXPECT_EQ(names, QStringList({"A.she", "b.she", "c 2.she", "中文.she"}));
    EXPECT_EQ(list.selectedFile(), "");

    parent.show();
    list.setFocus();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(list.selectedFile(), "b.she");
    EXPECT_EQ(selections.count(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedFile(), "c 2.she");
    EXPECT_EQ(selections.count(), 2);

    QFile::remove(folder.path() + "/A.she");
    list.setFolder(folder.path());
    EXPECT_EQ(list.selectedFile(), "c 2.she");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(selections.count(), 2);

    QDir::setCurrent(folder.path() + "/sub");
    list.setFolder(QString());
    EXPECT_EQ(QDir(list.folder()), QDir(folder.path() + "/sub"));
    EXPECT_EQ(list.count(), 0);
}

// The style handler waits while dispatching events, so further keys arrive
// inside it: each must select the next name, and the list must end where the
// keys took it.
TEST(Units, FileListSelectionsInsideASelectionHandler)
{
    QTemporaryDir folder;
    for (int i = 0; i < 8; ++i) {
        QFile file(folder.path() + QStringLiteral("/%1.she").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget parent;
    FileBox list(&parent);
    list.setFolder(folder.path());
    parent.show();
    QApplication::setActiveWindow(&parent);
    list.setFocus();
    QStringList seen;
    QObject::connect(&list, &FileBox::selectionChanged, [&] {
        seen << list.selectedFile();
        if (seen.size() == 1)
            for (int i = 0; i < 4; ++i)
                QCoreApplication::postEvent(&list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
    });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(seen, QStringList({"0.she", "1.she", "2.she", "3.she", "4.she"}));
    EXPECT_EQ(list.selectedFile(), "4.she");
    EXPECT_EQ(list.currentRow(), 4);
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().constFirst()->text(), "4.she");
}

TEST(Units, FileListNamesCutShortAreReadWholeInTheTooltipAndByAccessibility)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("A style with a name far too long for the list beside the window.she");
    for (const QString& file : {QStringLiteral("short.she"), name})
        ASSERT_TRUE(QFile(folder.path() + QLatin1Char('/') + file).open(QIODevice::WriteOnly));
    QWidget parent;
    FileBox list(&parent);
    list.setGeometry(0, 0, 176, 200);
    list.setFolder(folder.path());
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_EQ(list.item(0)->text(), name);
    ASSERT_GT(list.fontMetrics().horizontalAdvance(name), list.visualItemRect(list.item(0)).width());

    const QPoint at = list.visualItemRect(list.item(0)).center();
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), name);
    QToolTip::hideText();

    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(view, nullptr);
    QStringList described;
    for (int i = 0; i < view->childCount(); ++i)
        described << view->child(i)->text(QAccessible::Description);
    EXPECT_TRUE(described.contains(name)) << described.join(QLatin1Char('|')).toStdString();
}

TEST(Units, EnterAndKeypadEnterPressAFocusedButtonAsSpaceDoes)
{
    QWidget parent;
    Button button(&parent);
    button.setCaption(QStringLiteral("生成图片"));
    button.setGeometry(0, 0, 80, 48);
    parent.show();
    QApplication::setActiveWindow(&parent);
    button.setFocus();
    QSignalSpy clicks(&button, &QPushButton::clicked);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Space, {}}, {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        clicks.clear();
        QTest::keyPress(&button, k.key, k.modifiers);
        EXPECT_TRUE(button.isDown()) << "pressed while the key is down";
        EXPECT_EQ(clicks.count(), 0);
        QTest::keyRelease(&button, k.key, k.modifiers);
        EXPECT_FALSE(button.isDown());
        EXPECT_EQ(clicks.count(), 1);
    }
    // Other keys still go on to the window.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&button, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST(Units, PictureBoxKeepsTheBytesItWasGiven)
{
    QWidget parent;
    PicBox box(&parent);
    box.resize(40, 20);
    EXPECT_TRUE(box.picture().isEmpty());
    QImage red(4, 2, QImage::Format_RGB888);
    red.fill(Qt::red);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "BMP");
    }
    QByteArray given = bytes;
    box.setPicture(given);
    given[0] = 'X';
    EXPECT_EQ(box.picture(), bytes);
    EXPECT_TRUE(box.hasImage());
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 10), QColor(Qt::red));
    box.setPicture(QByteArray());
    EXPECT_TRUE(box.picture().isEmpty());
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 10), QColor(192, 192, 192));
}

TEST(Window, MouseMovesReachTheWindowOnlyOverItsBareSurface)
{
    auto program = startProgram();
    MainWindow* window = program->loaded->window.get();
    QSignalSpy moves(window, &MainWindow::mouseMoved);
    struct Case {
        const char* over;
        bool reaches;
    };
    const Case cases[] = {{"窗口", true},     {"分组框1", true}, {"透明标签1", true},    {"标签_皮肤", true},
                          {"编辑框R", false}, {"按钮3", false},  {"图片框1正常", false}, {"文件框1", false},
                          {"滑块条1", false}, {"选择框1", false}};
    for (const Case& c : cases) {
        moves.clear();
        QWidget* target = c.over == std::string("窗口") ? window : widget(*program, c.over);
        const QPoint inside = c.over == std::string("窗口") ? QPoint(5, 600) : QPoint(3, 3);
        QMouseEvent move(QEvent::MouseMove, inside, target->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_EQ(moves.count() > 0, c.reaches) << c.over;
        if (c.reaches && moves.count() > 0) {
            const QPoint atWindow = target->mapTo(window, inside);
            EXPECT_EQ(moves.last().at(0).toInt(), atWindow.x()) << c.over;
            EXPECT_EQ(moves.last().at(1).toInt(), atWindow.y()) << c.over;
        }
    }
}

TEST(StartUp, CreatedRunsHiddenThenTheBuiltinStyleIsInPlace)
{
    auto program = startProgram(false);
    bool hiddenWhileCreated = false;
    QObject::connect(program->loaded->window.get(), &MainWindow::created,
                     [&] { hiddenWhileCreated = !program->loaded->window->isVisible(); });
    QFile old(program->path("yangshi/052.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("something else");
    old.close();
    QSignalSpy selections(program->units().文件框1, &FileBox::selectionChanged);

    runCreatedAndShow(*program->loaded);
    EXPECT_TRUE(hiddenWhileCreated);
    EXPECT_TRUE(program->loaded->window->isVisible());

    QFile written(program->path("yangshi/052.jpg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes.size(), 16746);
    EXPECT_TRUE(bytes.startsWith(".SHE"));
    EXPECT_EQ(bytes, builtinStyle());

    Units& u = program->units();
    EXPECT_EQ(u.文件框1->folder(), program->path("yangshi"));
    ASSERT_EQ(u.文件框1->count(), 1);
    EXPECT_EQ(u.文件框1->item(0)->text(), "052.jpg");
    EXPECT_EQ(u.文件框1->selectedFile(), "");
    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(u.标签_当前皮肤->caption(), "");
    for (PicBox* box : {u.图片框1正常, u.图片框2点燃, u.图片框3按下, u.图片框4禁止})
        EXPECT_TRUE(box->picture().isEmpty());
}

TEST(StartUp, AMissingStyleFolderIsMadeAgain)
{
    auto program = startProgram(true, false);
    ASSERT_EQ(program->units().文件框1->count(), 1);
    EXPECT_EQ(program->units().文件框1->item(0)->text(), "052.jpg");
    EXPECT_EQ(QFileInfo(program->path("yangshi/052.jpg")).size(), 16746);
    EXPECT_EQ(program->units().标签_当前皮肤->caption(), "");
}

TEST(StartUp, AStyleFolderThatCannotBeMadeIsNamedAndTheBuiltinLookStillApplies)
{
    const QColor builtinWindow = [] {
        auto normal = startProgram();
        return QApplication::palette().color(QPalette::Window);
    }();
    QApplication::setPalette(QPalette(Qt::red));
    auto program = startProgram(false, false);
    QFile inTheWay(program->path("yangshi"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    runCreatedAndShow(*program->loaded);
    EXPECT_EQ(program->units().文件框1->count(), 0);
    EXPECT_TRUE(program->units().标签_当前皮肤->caption().contains(program->path("yangshi")));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), builtinWindow);
}

TEST(Shutdown, ClosingDeletesTheLeftoverFilesOnce)
{
    auto program = startProgram();
    for (const char* name : {"默认皮肤.skn", "皮肤1.skn", "皮肤2.skn", "keep.skn"}) {
        QFile file(program->path(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QSignalSpy destroyed(program->loaded->window.get(), &MainWindow::aboutToBeDestroyed);
    QApplication::setActiveWindow(program->loaded->window.get());
    program->units().编辑框宽度->setFocus();
    QTest::keyClick(program->units().编辑框宽度, Qt::Key_Escape);
    EXPECT_FALSE(program->loaded->window->isVisible());
    EXPECT_EQ(destroyed.count(), 1);
    for (const char* name : {"默认皮肤.skn", "皮肤1.skn", "皮肤2.skn"})
        EXPECT_FALSE(QFile::exists(program->path(QString::fromUtf8(name)))) << name;
    EXPECT_TRUE(QFile::exists(program->path("keep.skn")));
    program->loaded->window->close();
    EXPECT_EQ(destroyed.count(), 1);
}

TEST(RuntimeError, TextLayout)
{
    EXPECT_EQ(runtimeErrorText(0, QStringLiteral("载入启动窗口失败")),
              QStringLiteral("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"));
    EXPECT_EQ(runtimeErrorText(6, QStringLiteral("x")),
              QStringLiteral("运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：x\r\n"));
    EXPECT_EQ(runtimeErrorText(6, QString()), QStringLiteral("运行时出错!\r\n\r\n错误代码：6\r\n\r\n"));
}

TEST(FontRecord, StartsAsTheLayoutFont)
{
    InitFontRecord();
    ASSERT_TRUE(CurrentFont.has_value());
    EXPECT_EQ(CurrentFont->pointSize, 9);
    EXPECT_EQ(CurrentFont->faceName, "宋体");
    FreeFontRecord();
    EXPECT_FALSE(CurrentFont.has_value());
}

} // namespace
