// The style engine as the program meets it: a library loaded by file name that
// dresses the real window, refuses what is not a style, and follows the example
// button through the states the capture drives it into.

#include "render/button_render.h"
#include "style/engine/parser.h"
#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using AttachFunction = int (*)(const char*, const char*);

AttachFunction engineByName()
{
    void* library = dlopen(TAVRINEL_BUILD_DIR "/yangshi.ini", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library ? reinterpret_cast<AttachFunction>(dlsym(library, "StyleAttachEx")) : nullptr;
}

// What the attach wrote on standard error.
struct StandardError {
    StandardError()
    {
        file.open();
        std::fflush(stderr);
        saved = dup(2);
        dup2(file.handle(), 2);
    }
    QString text()
    {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        file.seek(0);
        return QString::fromUtf8(file.readAll());
    }
    QTemporaryFile file;
    int saved = -1;
};

TEST(Engine, OnlyTheEntryPointAndItsReasonAreExported)
{
    void* library = dlopen(TAVRINEL_BUILD_DIR "/yangshi.ini", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(dlsym(library, "StyleAttachEx"), nullptr);
    EXPECT_NE(dlsym(library, "StyleLastError"), nullptr);

    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    for (const QString& line :
         QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), -1);
    // Besides the entry point only the linker's own markers of the data segment.
    names.removeAll(QStringLiteral("__bss_start"));
    names.removeAll(QStringLiteral("_edata"));
    names.removeAll(QStringLiteral("_end"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("StyleAttachEx"), QStringLiteral("StyleLastError")}));
}

TEST(Engine, EveryStyleDressesTheWindowDifferently)
{
    auto program = startProgram();
    const AttachFunction attach = engineByName();
    ASSERT_NE(attach, nullptr);
    QWidget* window = program->loaded->window.get();
    std::vector<std::pair<QString, QImage>> seen;
    for (const QString& path : shippedStyles()) {
        ASSERT_EQ(attach(path.toUtf8().constData(), ""), 0) << path.toStdString();
        const QImage shown = renderWidget(window);
        for (const auto& [other, image] : seen)
            EXPECT_NE(shown, image) << path.toStdString() << " looks like " << other.toStdString();
        seen.emplace_back(QFileInfo(path).fileName(), shown);
    }
}

TEST(Engine, ANewStyleReplacesTheOldOneWhole)
{
    auto program = startProgram();
    QWidget* window = program->loaded->window.get();
    const QString folder = shippedStyleFolder();
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/Walnut Panel.she"), QString()), 0);
    const QImage first = renderWidget(window);
    const QPointer<QStyle> old = QApplication::style();
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/Flat Light.she"), QString()), 0);
    EXPECT_TRUE(old.isNull()); // gone, not kept alive beside the new one
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/Walnut Panel.she"), QString()), 0);
    EXPECT_EQ(renderWidget(window), first);
}

TEST(Engine, StylesAtTheEdgesOfTheirRangesStillDraw)
{
    auto program = startProgram();
    Button* button = program->units().按钮_示例;
    const QString fixtures = QStringLiteral(TAVRINEL_SOURCE_DIR "/tests/fixtures/styles/");
    for (const char* name : {"minimal.she", "full.she", "clamped.she", "lenient.she"}) {
        ASSERT_EQ(StyleAttachEx(fixtures + QLatin1String(name), QString()), 0) << name;
        for (const QSize size : {QSize(1, 1), QSize(3, 40), QSize(250, 60)}) {
            button->resize(size);
            const std::array<QImage, 4> states = captureButton(button);
            EXPECT_EQ(states[0].size(), size) << name;
        }
        EXPECT_FALSE(renderWidget(program->loaded->window.get()).isNull()) << name;
    }
}

TEST(Engine, WhatIsNoStyleLeavesTheLookAndIsNamedOnce)
{
    auto program = startProgram();
    QWidget* window = program->loaded->window.get();
    ASSERT_EQ(StyleAttachEx(shippedStyleFolder() + QStringLiteral("/Flat Dark.she"), QString()), 0);
    const QImage before = renderWidget(window);
    const QString fixtures = QStringLiteral(TAVRINEL_SOURCE_DIR "/tests/fixtures/styles/");
    const QString bad[] = {program->path(QStringLiteral("nowhere.she")),
                           fixtures + "garbage.she",
                           fixtures + "empty.she",
                           fixtures + "inheritance-loop.she",
                           fixtures + "truncated-image.she",
                           program->path(QStringLiteral("yangshi")),
                           QString()};
    for (const QString& path : bad) {
        StandardError error;
        EXPECT_NE(StyleAttachEx(path, QString()), 0) << path.toStdString();
        const QString said = error.text();
        EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith(QStringLiteral("tavrinel: ") + path + QStringLiteral(": "))) << said.toStdString();
        // The program is told the same reason, without the path.
        EXPECT_EQ(StyleLastError() + QLatin1Char('\n'), said.mid(10 + path.size() + 2)) << said.toStdString();
        EXPECT_EQ(renderWidget(window), before) << path.toStdString();
    }
    ASSERT_EQ(StyleAttachEx(shippedStyleFolder() + QStringLiteral("/Flat Dark.she"), QString()), 0);
    EXPECT_EQ(StyleLastError(), QString());
}

TEST(Engine, ButtonStatesFollowTheCaptureAndMatchTheOptionLooks)
{
    auto program = startProgram();
    Button* button = program->units().按钮_示例;
    QCursor::setPos(0, 0);
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        const std::array<QImage, 4> captured = captureButton(button);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(captured[i], drawButtonFromOption(button, kOptionStates[i])) << "state " << i;
        // Qt keeps the hover flag on a disabled button; disabled wins.
        EXPECT_EQ(captured[3], drawButtonFromOption(button, QStyle::State_MouseOver | QStyle::State_Sunken));
        // After the capture the live button, pointer elsewhere, is normal again.
        EXPECT_EQ(renderWidget(button), captured[0]);
    }
}

TEST(Engine, TheButtonReadsThePointerAndTakesAPressAtItsCorner)
{
    auto program = startProgram();
    Button* button = program->units().按钮_示例;
    const std::array<QImage, 4> looks = captureButton(button);

    sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(button->isDown()); // the corner (0, 0) is part of the button
    EXPECT_EQ(renderWidget(button), looks[2]);
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(renderWidget(button), looks[0]);

    // Enabled again with the pointer over it, it is hot.
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_EQ(renderWidget(button), looks[1]);
    // A move with the pointer over it is hot, one with the pointer away is normal.
    sendMouse(button, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(renderWidget(button), looks[1]);
    QCursor::setPos(0, 0);
    sendMouse(button, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(renderWidget(button), looks[0]);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(renderWidget(button), looks[1]);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(renderWidget(button), looks[0]);
}

TEST(Engine, LabelsStayReadableAndGetTheirColourBack)
{
    auto program = startProgram();
    Label* plain = program->units().标签_皮肤;
    Label* grey = program->units().标签_当前皮肤;
    const QString folder = shippedStyleFolder();
    const auto text = [](Label* label) { return label->palette().color(QPalette::WindowText); };
    ASSERT_EQ(text(plain), QColor(Qt::black));
    ASSERT_EQ(text(grey), QColor(128, 128, 128));

    // Black on black gives way to the style's label colour; grey still reads there.
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/High Contrast.she"), QString()), 0);
    EXPECT_EQ(text(plain), QColor(Qt::white));
    EXPECT_EQ(text(grey), QColor(128, 128, 128));
    // Grey on grey gives way to a dimmed label colour that reads.
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/Classic Bevel.she"), QString()), 0);
    EXPECT_EQ(text(plain), QColor(Qt::black));
    EXPECT_NE(text(grey), QColor(128, 128, 128));
    EXPECT_GE(she::contrastRatio(text(grey), QColor(0xc0, 0xc0, 0xc0)), 3.0);
    // A style whose label colour would not read either: white on dark red.
    QFile dark(program->path(QStringLiteral("dark.she")));
    ASSERT_TRUE(dark.open(QIODevice::WriteOnly));
    dark.write(".SHE 1\n[window]\nfill = #a03030\n[label]\ntext = #202020\n");
    dark.close();
    ASSERT_EQ(StyleAttachEx(dark.fileName(), QString()), 0);
    EXPECT_GE(she::contrastRatio(text(plain), QColor(0xa0, 0x30, 0x30)), 4.5);
    ASSERT_EQ(StyleAttachEx(folder + QStringLiteral("/052.jpg"), QString()), 0);
    EXPECT_EQ(text(plain), QColor(Qt::black));
    EXPECT_EQ(text(grey), QColor(128, 128, 128));
}

TEST(Engine, TheFileListWearsItsOwnColours)
{
    auto program = startProgram();
    FileBox* list = program->units().文件框1;
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const she::ParseResult parsed = she::parseStyle(file.readAll());
        ASSERT_TRUE(parsed.model);
        const she::Look look = she::resolveLook(*parsed.model, she::Kind::List, she::LookState::Normal);
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        if (look.image.isEmpty())
            EXPECT_EQ(list->viewport()->palette().color(QPalette::Base), look.fill.mainColour());
        EXPECT_EQ(list->palette().color(QPalette::Text), look.text);
    }
}

TEST(Engine, DialogsOfTheProcessFollowTheStyle)
{
    auto program = startProgram();
    ASSERT_EQ(StyleAttachEx(shippedStyleFolder() + QStringLiteral("/Flat Dark.she"), QString()), 0);
    QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("保存成功！"));
    box.show();
    const QImage shown = renderWidget(&box);
    EXPECT_LT(qGray(shown.pixel(2, 2)), 64);
    EXPECT_EQ(box.palette().color(QPalette::Window), program->loaded->window->palette().color(QPalette::Window));
}

TEST(Engine, ToggleDefaultAndFocusedPushButtonsWearTheirOwnLooks)
{
    auto program = startProgram();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("toggles.she"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(".SHE 1\n[button]\nfill = #101010\nborder = none\ntext = #ffffff\n[button:pressed]\nfill = "
               "#202020\n[button:checked]\nfill = #303030\n[button:checked:hover]\nfill = #404040\n"
               "[button:default]\nfill = #505050\n[button:focus]\nfill = #606060\n");
    file.close();
    ASSERT_EQ(StyleAttachEx(path, QString()), 0);
    QWidget window;
    QPushButton button(QStringLiteral("x"), &window);
    button.setGeometry(0, 0, 80, 30);
    QPushButton other(QStringLiteral("y"), &window);
    other.setGeometry(0, 40, 80, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    other.setFocus(Qt::OtherFocusReason);
    // The fill beside the caption.
    const auto shown = [&] { return QColor(renderWidget(&button).pixel(6, 15)); };
    EXPECT_EQ(shown(), QColor(0x101010)) << "at rest";
    button.setCheckable(true);
    button.setChecked(true);
    EXPECT_EQ(shown(), QColor(0x303030)) << "checked";
    button.setDown(true);
    EXPECT_EQ(shown(), QColor(0x303030)) << "checked and pressed: no section, so checked";
    button.setDown(false);
    button.setChecked(false);
    button.setCheckable(false);
    button.setDefault(true);
    EXPECT_EQ(shown(), QColor(0x505050)) << "default";
    button.setDefault(false);
    button.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown(), QColor(0x606060)) << "focused";
    // The same looks as the command line draws them.
    button.clearFocus();
    for (const auto& [look, fill] :
         {std::pair{ButtonLook::Checked, 0x303030}, std::pair{ButtonLook::CheckedHot, 0x404040},
          std::pair{ButtonLook::CheckedPressed, 0x303030}, std::pair{ButtonLook::Default, 0x505050},
          std::pair{ButtonLook::Focused, 0x606060}}) {
        const QImage drawn =
            renderButton({.caption = QStringLiteral("x"), .font = button.font(), .size = {80, 30}, .look = look});
        EXPECT_EQ(QColor(drawn.pixel(6, 15)), QColor(fill)) << lookRow(look).name;
    }
}

} // namespace
