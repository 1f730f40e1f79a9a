// Whether the window has a display to open on, from the environment alone.

#include "platform/display.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

QProcessEnvironment environment(std::initializer_list<std::pair<const char*, QString>> variables)
{
    QProcessEnvironment result;
    for (const auto& [name, value] : variables)
        result.insert(QString::fromLatin1(name), value);
    return result;
}

TEST(Display, IsNamedByTheVariablesOfThePlatformsQtWouldTry)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QTemporaryDir waylandRuntime;
    ASSERT_TRUE(waylandRuntime.isValid());
    QFile socket(QDir(waylandRuntime.path()).filePath(QStringLiteral("wayland-0")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));

    struct Case {
        QProcessEnvironment environment;
        bool named;
    };
    const Case cases[] = {
        {environment({}), false},
        {environment({{"DISPLAY", QString()}, {"WAYLAND_DISPLAY", QString()}}), false},
        {environment({{"DISPLAY", QStringLiteral(":0")}}), true},
        {environment({{"WAYLAND_DISPLAY", QStringLiteral("wayland-1")}}), true},
        {environment({{"XDG_RUNTIME_DIR", runtime.path()}}), false},
        {environment({{"XDG_RUNTIME_DIR", waylandRuntime.path()}}), true},
        // A platform named by QT_QPA_PLATFORM takes only its own display.
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("xcb")}, {"WAYLAND_DISPLAY", QStringLiteral("w")}}), false},
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("wayland")}, {"DISPLAY", QStringLiteral(":0")}}), false},
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("wayland;xcb")}, {"DISPLAY", QStringLiteral(":0")}}), true},
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("xcb:nomitshm")}, {"DISPLAY", QStringLiteral(":0")}}), true},
        // Platforms that need no display.
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("offscreen")}}), true},
        {environment({{"QT_QPA_PLATFORM", QStringLiteral("vnc:size=800x600")}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(environmentNamesDisplay(c.environment), c.named)
            << qPrintable(c.environment.toStringList().join(u' '));
}

TEST(Display, ItsAbsenceIsOneLineThatNamesWhatWasTriedAndWhatWorksWithoutOne)
{
    const QString line =
        noDisplayLine(environment({{"DISPLAY", QStringLiteral(":7")}, {"QT_QPA_PLATFORM", QStringLiteral("xcb")}}));
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_TRUE(line.startsWith(QStringLiteral("tavrinel: ")));
    for (const char* part : {"DISPLAY=:7", "WAYLAND_DISPLAY unset", "QT_QPA_PLATFORM=xcb", "X11 or Wayland", "xvfb-run",
                             "'tavrinel render'", "'tavrinel batch'"})
        EXPECT_TRUE(line.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(line);
}

} // namespace
