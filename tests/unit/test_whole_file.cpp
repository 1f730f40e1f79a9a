// The one writer of whole files: what it does with what lies at the name, how a
// set of files takes its names, and the reasons it gives.

#include "platform/whole_file.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(WholeFile, WhatLiesAtTheNameDecidesAndALinkIsNeverFollowed)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    const QString outside = f + QStringLiteral("/outside.txt");
    put(outside, "someone's text");
    const struct {
        const char* name;
        std::function<void(const QString&)> make; // what lies there first
        Replace replace;
        WriteFault fault;
        QByteArray after; // the name's bytes afterwards; nothing: it is no file and stays so
    } cases[] = {
        {"nothing", [](const QString&) {}, Replace::No, WriteFault::None, "new"},
        {"a file", [](const QString& at) { put(at, "old"); }, Replace::No, WriteFault::Exists, "old"},
        {"a file, replaced", [](const QString& at) { put(at, "old"); }, Replace::Yes, WriteFault::None, "new"},
        {"a link to a file", [&](const QString& at) { QFile::link(outside, at); }, Replace::No, WriteFault::Exists,
         "someone's text"},
        {"a dangling link", [&](const QString& at) { QFile::link(f + QStringLiteral("/nowhere"), at); }, Replace::No,
         WriteFault::Exists, "<missing>"},
        {"a link, replaced", [&](const QString& at) { QFile::link(outside, at); }, Replace::Yes, WriteFault::None,
         "new"},
        {"a folder", [](const QString& at) { QDir().mkdir(at); }, Replace::Yes, WriteFault::FolderInTheWay, {}},
        {"a FIFO",
         [](const QString& at) { mkfifo(QFile::encodeName(at).constData(), 0644); },
         Replace::Yes,
         WriteFault::NotAFile,
         {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = f + QStringLiteral("/case%1.png").arg(n++);
        c.make(name);
        const WriteResult result = writeWholeFile(name, "new", c.replace);
        EXPECT_EQ(result.fault, c.fault);
        if (c.after.isNull())
            EXPECT_FALSE(QFileInfo(name).isFile());
        else
            EXPECT_EQ(bytesOf(name), c.after);
        EXPECT_EQ(checkWritable(name, c.replace).fault,
                  c.fault == WriteFault::None && c.replace == Replace::No ? WriteFault::Exists : c.fault);
    }
    // Whatever was done at the links, the file they pointed to is as it was.
    EXPECT_EQ(bytesOf(outside), "someone's text");
    EXPECT_EQ(writeWholeFile(f + QStringLiteral("/gone/x.png"), "new").fault, WriteFault::NoFolder);
    // No temporary file stays behind.
    EXPECT_TRUE(QDir(f).entryList({QStringLiteral(".tavrinel*")}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST(WholeFile, ASetTakesAllItsNamesOrNone)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    WholeFileSet set(Replace::No);
    ASSERT_TRUE(set.add(f + QStringLiteral("/a.png"), "a"));
    ASSERT_TRUE(set.add(f + QStringLiteral("/b.png"), "b"));
    // Someone takes the second name between the writing and the naming.
    put(f + QStringLiteral("/b.png"), "theirs");
    const WriteResult result = set.commit();
    EXPECT_EQ(result.fault, WriteFault::Exists);
    EXPECT_EQ(set.failedName(), f + QStringLiteral("/b.png"));
    EXPECT_FALSE(QFile::exists(f + QStringLiteral("/a.png")));
    EXPECT_EQ(bytesOf(f + QStringLiteral("/b.png")), "theirs");

    // A set dropped before its commit leaves nothing.
    {
        WholeFileSet dropped(Replace::Yes);
        ASSERT_TRUE(dropped.add(f + QStringLiteral("/c.png"), "c"));
    }
    EXPECT_EQ(QDir(f).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b.png")});
}

TEST(WholeFile, AReadOnlyFileSystemIsCalledSo)
{
    QTemporaryDir folder;
    const SmallDisk disk(folder.path() + QStringLiteral("/ro"), "size=64k");
    if (disk.path.isEmpty())
        GTEST_SKIP() << "this system lets the test mount no file system (it needs root and mount rights)";
    ASSERT_EQ(mount(nullptr, QFile::encodeName(disk.path).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const QString name = disk.path + QStringLiteral("/x.png");
    EXPECT_EQ(writeWholeFile(name, "x").fault, WriteFault::ReadOnly);
    EXPECT_EQ(checkWritable(name, Replace::No).fault, WriteFault::ReadOnly);
    EXPECT_EQ(writeFaultText(writeWholeFile(name, "x")), QStringLiteral("文件系统是只读的"));
}

namespace {
// A process's start in clock ticks since boot, the 22nd field of its stat line.
QByteArray startOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(19);
}
} // namespace

TEST(WholeFile, WhatAKilledWriterLeftIsRemovedAndNothingElse)
{
    const QByteArray self = QByteArray::number(getpid());
    const QByteArray started = startOf(getpid());
    if (started.isEmpty())
        GTEST_SKIP() << "this system has no /proc, so no writer can be told gone";
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    const QByteArray dead = QByteArray::number(child);
    const QByteArray later = QByteArray::number(started.toULongLong() + 1);

    QTemporaryDir folder;
    const QString f = folder.path();
    put(f + QStringLiteral("/outside.txt"), "someone's text");
    const struct {
        QByteArray leaf;
        bool link; // a symbolic link to outside.txt rather than a file
        bool stays;
    } cases[] = {
        {".tavrinel-" + dead + "-" + started + "-3fa9c0.tmp", false, false},    // its process is gone
        {".tavrinel-" + self + "-" + later + "-3fa9c0.tmp", false, false},      // its number now names another
        {".tavrinel-" + self + "-" + started + "-3fa9c0.tmp", false, true},     // its process is this one
        {".tavrinel-" + dead + "-" + started + "-3fa9c1.tmp", true, true},      // a link of that name
        {".tavrinel-" + dead + "-" + started + "-3fa9c2.tmp.bak", false, true}, // names of the user's own
        {".tavrinel-" + dead + "-" + started + "-notes.tmp", false, true},
        {".tavrinel-" + dead + ".tmp", false, true},
        {"tavrinel-" + dead + "-" + started + "-3fa9c0.tmp", false, true},
    };
    for (const auto& c : cases) {
        const QString name = f + '/' + QFile::decodeName(c.leaf);
        if (c.link)
            QFile::link(f + QStringLiteral("/outside.txt"), name);
        else
            put(name, "left");
    }
    // The first write into the folder sweeps it.
    ASSERT_TRUE(writeWholeFile(f + QStringLiteral("/b.png"), "new"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaf.constData());
        EXPECT_EQ(QFileInfo::exists(f + '/' + QFile::decodeName(c.leaf)) || c.link, c.stays);
        EXPECT_EQ(QFileInfo(f + '/' + QFile::decodeName(c.leaf)).isSymLink(), c.link);
    }
    EXPECT_EQ(bytesOf(f + QStringLiteral("/outside.txt")), "someone's text");
    // Asked again, nothing more is found.
    EXPECT_EQ(removeStrayFiles(f), 0);
}
