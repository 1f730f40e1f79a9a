// Which folder the style list shows, and how the user's own style folder is
// filled from the shipped styles and kept across starts.

#include "platform/process.h"
#include "platform/style_folder.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installation under PREFIX = root/usr, and a home of its own.
struct Installed {
    QTemporaryDir root;
    QString prefix = root.path() + QStringLiteral("/usr");
    QString shipped = prefix + QStringLiteral("/share/tavrinel/yangshi");
    QString user = root.path() + QStringLiteral("/data/tavrinel/yangshi");
    Installed()
    {
        QDir().mkpath(prefix + QStringLiteral("/bin"));
        QDir().mkpath(shipped);
        setProgramDirectory(prefix + QStringLiteral("/bin"));
        qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toUtf8());
    }
    ~Installed() { qunsetenv("XDG_DATA_HOME"); }
};

TEST(StyleFolder, ThePlaceFollowsTheProgramFolder)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/program");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", "relative/is/ignored");
    setProgramDirectory(folder);
    QDir().mkpath(folder + QStringLiteral("/yangshi"));
    // A program folder with its own writable style folder keeps it.
    EXPECT_EQ(locateStyleFolders().folder, folder + QStringLiteral("/yangshi"));
    EXPECT_EQ(locateStyleFolders().shipped, QString());
    // One whose style folder was removed makes it again there.
    QDir(folder + QStringLiteral("/yangshi")).removeRecursively();
    EXPECT_EQ(locateStyleFolders().folder, folder + QStringLiteral("/yangshi"));
    // A folder that does not exist cannot be written to: the user's folder takes its place.
    setProgramDirectory(root.path() + QStringLiteral("/gone"));
    EXPECT_EQ(locateStyleFolders().folder, root.path() + QStringLiteral("/home/.local/share/tavrinel/yangshi"));
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", home);

    // An installed program uses the user's folder, filled from the shipped one,
    // even where it could write beside itself.
    Installed installed;
    const StyleFolders found = locateStyleFolders();
    EXPECT_EQ(found.folder, installed.user);
    EXPECT_EQ(found.shipped, installed.shipped);
    EXPECT_EQ(installedLibraryDirectory().left(installed.prefix.size() + 5), installed.prefix + "/lib/");
}

TEST(StyleFolder, TheUserFolderIsFilledAndTheUsersEditsStay)
{
    Installed installed;
    put(installed.shipped + "/052.jpg", "packaged built-in");
    put(installed.shipped + "/a.she", ".SHE 1\n# a, first version\n");
    put(installed.shipped + "/b.she", ".SHE 1\n# b, first version\n");
    refreshUserStyles(locateStyleFolders());
    EXPECT_EQ(QDir(installed.user).entryList(QDir::Files), QStringList({"a.she", "b.she"}));
    EXPECT_EQ(bytesOf(installed.user + "/a.she"), ".SHE 1\n# a, first version\n");

    // The user edits one style and removes another; a later version changes both
    // shipped ones and adds a third.
    put(installed.user + "/a.she", ".SHE 1\n# a, the user's\n");
    put(installed.user + "/mine.she", ".SHE 1\n# the user's own\n");
    QFile::remove(installed.user + "/b.she");
    put(installed.shipped + "/a.she", ".SHE 1\n# a, second version\n");
    put(installed.shipped + "/c.she", ".SHE 1\n# c\n");
    refreshUserStyles(locateStyleFolders());
    EXPECT_EQ(bytesOf(installed.user + "/a.she"), ".SHE 1\n# a, the user's\n");
    EXPECT_EQ(bytesOf(installed.user + "/b.she"), ".SHE 1\n# b, first version\n");
    EXPECT_EQ(bytesOf(installed.user + "/c.she"), ".SHE 1\n# c\n");
    EXPECT_EQ(bytesOf(installed.user + "/mine.she"), ".SHE 1\n# the user's own\n");

    // A copy the user never touched follows the shipped style; the edited one still stays.
    put(installed.shipped + "/c.she", ".SHE 1\n# c, second version\n");
    put(installed.shipped + "/a.she", ".SHE 1\n# a, third version\n");
    refreshUserStyles(locateStyleFolders());
    EXPECT_EQ(bytesOf(installed.user + "/c.she"), ".SHE 1\n# c, second version\n");
    EXPECT_EQ(bytesOf(installed.user + "/a.she"), ".SHE 1\n# a, the user's\n");
}

TEST(StyleFolder, AnInstalledProgramStartsFromTheUsersFolder)
{
    Installed installed;
    auto program = startProgram(false, false);
    setProgramDirectory(installed.prefix + QStringLiteral("/bin"));
    // The engine lies only in the installation's library folder.
    QDir().mkpath(installedLibraryDirectory());
    ASSERT_TRUE(QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"),
                            installedLibraryDirectory() + QStringLiteral("/yangshi.ini")));
    for (const QString& name : QDir(shippedStyleFolder()).entryList(QDir::Files))
        QFile::copy(shippedStyleFolder() + QLatin1Char('/') + name, installed.shipped + QLatin1Char('/') + name);
    put(installed.shipped + "/052.jpg", "an old built-in style");
    runCreatedAndShow(*program->loaded);

    Units& u = program->units();
    EXPECT_EQ(u.文件框1->folder(), installed.user);
    QStringList listed;
    for (int row = 0; row < u.文件框1->count(); ++row)
        listed << u.文件框1->item(row)->text();
    EXPECT_EQ(listed.size(), QDir(shippedStyleFolder()).entryList(QDir::Files).size());
    EXPECT_TRUE(listed.contains(QStringLiteral("052.jpg")));
    EXPECT_EQ(bytesOf(installed.user + "/052.jpg"), bytesOf(shippedStyleFolder() + "/052.jpg"));
    EXPECT_EQ(u.标签_当前皮肤->caption(), QString());
    EXPECT_FALSE(QFileInfo::exists(installed.prefix + QStringLiteral("/bin/yangshi")));
}

TEST(StyleFolder, WithoutAUserFolderTheShippedStylesAreListedWhereTheyLie)
{
    Installed installed;
    auto program = startProgram(false, false);
    setProgramDirectory(installed.prefix + QStringLiteral("/bin"));
    QDir().mkpath(installedLibraryDirectory());
    ASSERT_TRUE(QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"),
                            installedLibraryDirectory() + QStringLiteral("/yangshi.ini")));
    // A data folder below a plain file can never be made, whoever runs the test.
    put(installed.root.path() + "/file", "not a folder");
    qputenv("XDG_DATA_HOME", (installed.root.path() + QStringLiteral("/file/data")).toUtf8());
    put(installed.shipped + "/a.she", ".SHE 1\n");
    put(installed.shipped + "/052.jpg", bytesOf(shippedStyleFolder() + "/052.jpg"));
    runCreatedAndShow(*program->loaded);

    Units& u = program->units();
    EXPECT_EQ(u.文件框1->folder(), installed.shipped);
    EXPECT_EQ(u.文件框1->count(), 2);
    EXPECT_EQ(u.标签_当前皮肤->caption(), QString());
}

} // namespace
