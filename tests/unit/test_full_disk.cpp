// Every writer of the program on a disk that runs full: each file is whole or
// not there, the failure is said in one line naming the file, and nothing says
// it went well.

#include "capture/export.h"
#include "platform/style_folder.h"
#include "support.h"
#include "ui/window_description.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kFiller = QStringLiteral("filler");

// Takes all the disk's free space but `room` bytes.
void leaveRoom(const QString& disk, qint64 room)
{
    struct statvfs info {};
    ASSERT_EQ(statvfs(QFile::encodeName(disk).constData(), &info), 0);
    const qint64 free = qint64(info.f_bavail) * qint64(info.f_frsize);
    const int fd = open(QFile::encodeName(disk + QLatin1Char('/') + kFiller).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    if (free > room)
        EXPECT_EQ(posix_fallocate(fd, 0, free - room), 0);
    close(fd);
}

// Every file below the folder by its relative name, the filler left out.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (QFileInfo(path).fileName() != kFiller && file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QByteArray bitmap(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One way the program writes files: what it does with an output folder, and
// how much free space leaves it short.
struct Writer {
    const char* name;
    qint64 room;
    bool speaks; // tells the user of a failure (the start's copy of the styles does not)
    std::function<ProgramRun(const QString& out)> write;
};

} // namespace

TEST(FullDisk, EveryWriterLeavesWholeFilesOrNoneAndSaysWhy)
{
    QTemporaryDir work;
    const QString w = work.path();
    {
        QFile table(w + QStringLiteral("/rows.csv"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("text,output\n");
        for (int row = 0; row < 300; ++row)
            table.write(QStringLiteral("B%1,b%1.bmp\n").arg(row).toUtf8());
    }
    writeFile(w + QStringLiteral("/team.css"),
              ".btn { background: #0d6efd; color: #fff; border: 1px solid #0d6efd; border-radius: 6px; }\n"
              ".btn:hover { background: #0b5ed7; }\n");
    const QString shipped = shippedStyleFolder();
    std::unique_ptr<ProgramFixture> program;

    const Writer writers[] = {
        {"render bmp", 40 * 1024, true,
         [&](const QString& out) {
             return runProgram({"render", "--size", "200x60", "-o", out + "/ok.bmp"}, w);
         }},
        {"render png sprites with their sheet, page and nine-slice margins", 12 * 1024, true,
         [&](const QString& out) {
             return runProgram({"render", "--sprite", "--scale", "1,2", "--nine-slice", "--format", "png", "--css",
                                out + "/ok.css", "--html", out + "/ok.html", "-o", out + "/ok.png"},
                               w);
         }},
        {"render's files for other programs: a Qt style sheet, a Godot theme with its font", 40 * 1024, true,
         [&](const QString& out) {
             return runProgram({"render", "--format", "png", "--nine-slice", "--qss", out + "/ok.qss", "--godot-theme",
                                out + "/ok.tres", "-o", out + "/ok.png"},
                               w);
         }},
        {"import-css", 0, true,
         [&](const QString& out) {
             return runProgram({"import-css", w + "/team.css", "--class", "btn", "-o", out + "/team.she"}, w);
         }},
        {"render svg", 4 * 1024, true,
         [&](const QString& out) {
             return runProgram({"render", "--style", "Glossy Gel", "-o", out + "/ok.svg"}, w);
         }},
        {"batch", 512 * 1024, true,
         [&](const QString& out) {
             // The table lies outside the disk; its outputs are relative to the folder of the run.
             return runProgram({"batch", w + "/rows.csv", "--jobs", "4"}, out);
         }},
        {"gallery -o", 16 * 1024, true,
         [&](const QString& out) {
             return runProgram({"gallery", "-o", out + "/sheet.png", shipped}, w);
         }},
        {"gallery --html", 48 * 1024, true,
         [&](const QString& out) {
             return runProgram({"gallery", "--html", out, shipped}, w);
         }},
        {"new-style", 0, true,
         [&](const QString& out) {
             return runProgram({"new-style", "--folder", out, "mine"}, w);
         }},
        {"the window's export", 60 * 1024, true,
         [&](const QString& out) {
             if (!program)
                 program = startProgram();
             PicBox* boxes[] = {program->units().图片框1正常, program->units().图片框2点燃,
                                program->units().图片框3按下, program->units().图片框4禁止};
             const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
             for (int i = 0; i < 4; ++i)
                 boxes[i]->setPicture(bitmap({200, 60}, colours[i]));
             ProgramRun run{0, {}, {}};
             setExportMessageBox([&](QWidget*, const ExportMessage& message) {
                 if (message.icon == QMessageBox::Warning)
                     run.status = 1;
                 run.err += message.text + QLatin1Char('\n');
                 return QMessageBox::Ok;
             });
             exportStates(program->units(), out + QStringLiteral("/btn.jpg"));
             setExportMessageBox({});
             // Its lines are the files not written, after the heading.
             run.err = run.err.section(QLatin1Char('\n'), 1);
             return run;
         }},
        {"the start's copy of the shipped styles", 24 * 1024, false,
         [&](const QString& out) {
             refreshUserStyles({out + QStringLiteral("/yangshi"), shipped, out + QStringLiteral("/shipped-styles")});
             return ProgramRun{0, {}, {}};
         }},
    };

    QTemporaryDir disks;
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir roomy;
        QDir().mkdir(roomy.path() + QStringLiteral("/out"));
        const ProgramRun reference = writer.write(roomy.path() + QStringLiteral("/out"));
        ASSERT_EQ(reference.status, 0) << reference.err.toStdString();
        const QMap<QString, QByteArray> whole = filesUnder(roomy.path() + QStringLiteral("/out"));
        ASSERT_FALSE(whole.isEmpty());

        const SmallDisk disk(disks.path() + QLatin1Char('/') + QString::number(&writer - writers), "size=2m");
        if (disk.path.isEmpty())
            GTEST_SKIP() << "this system lets the test mount no file system (it needs root and mount rights)";
        const QString out = disk.path + QStringLiteral("/out");
        QDir().mkdir(out);
        leaveRoom(disk.path, writer.room);
        const ProgramRun run = writer.write(out);

        const QMap<QString, QByteArray> written = filesUnder(out);
        EXPECT_LT(written.size(), whole.size()) << "the disk was not full enough to show anything";
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            // A batch's manifest holds the times of the files it drew: whole, but not the same bytes.
            if (!it.key().endsWith(QLatin1String(".tavrinel-manifest")))
                EXPECT_EQ(it.value(), whole.value(it.key(), "<not written at all>")) << it.key().toStdString();
        }
        if (writer.speaks) {
            EXPECT_EQ(run.status, 1) << run.err.toStdString();
            const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_FALSE(lines.isEmpty());
            for (const QString& line : lines) {
                // A batch's rows name their files as the table does, relative to the folder of the run,
                // and so does its manifest.
                EXPECT_TRUE(line.contains(out) || line.contains(QStringLiteral(": row ")) ||
                            line.startsWith(QStringLiteral("tavrinel: rows.tavrinel-manifest:")))
                    << line.toStdString();
                EXPECT_TRUE(line.contains(QStringLiteral("the disk is full")) ||
                            line.contains(QStringLiteral("磁盘空间不足")))
                    << line.toStdString();
            }
        } else {
            // Once there is room again, the next start copies what it could not.
            QFile::remove(disk.path + QLatin1Char('/') + kFiller);
            writer.write(out);
            EXPECT_EQ(filesUnder(out), whole);
        }
    }
}

TEST(FullDisk, AStartRepairsACopyAnEarlierVersionLeftEmptyOrCutShort)
{
    QTemporaryDir home;
    const StyleFolders folders{home.path() + QStringLiteral("/yangshi"), shippedStyleFolder(),
                               home.path() + QStringLiteral("/shipped-styles")};
    const QStringList names = QDir(folders.shipped).entryList({QStringLiteral("*.she")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 3);
    QDir().mkpath(folders.folder);
    QFile shipped(folders.shipped + QLatin1Char('/') + names[1]);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    const struct {
        QString name;
        QByteArray held;
        bool repaired;
    } cases[] = {
        {names[0], QByteArray(), true},
        {names[1], whole.left(whole.size() / 2), true},
        {names[2], QByteArray(".SHE 1\n# the user's own\n"), false},
    };
    for (const auto& c : cases) {
        QFile copy(folders.folder + QLatin1Char('/') + c.name);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(c.held);
    }
    refreshUserStyles(folders);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QFile copy(folders.folder + QLatin1Char('/') + c.name);
        QFile original(folders.shipped + QLatin1Char('/') + c.name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll() == original.readAll(), c.repaired);
    }
}
