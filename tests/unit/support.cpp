#include "support.h"

#include "app/wiring.h"
#include "platform/process.h"
#include "preview/current_font.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/mount.h>

std::unique_ptr<ProgramFixture> startProgram(bool start, bool withStyleFolder)
{
    auto fixture = std::make_unique<ProgramFixture>();
    // The engine lies beside the program, as in an installed program folder.
    QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), fixture->path(QStringLiteral("yangshi.ini")));
    if (withStyleFolder)
        QDir(fixture->folder.path()).mkdir(QStringLiteral("yangshi"));
    setProgramDirectory(fixture->folder.path());
    QDir::setCurrent(fixture->folder.path());
    InitFontRecord();
    fixture->loaded = loadMainWindow();
    wireEvents(*fixture->loaded);
    if (start)
        runCreatedAndShow(*fixture->loaded);
    return fixture;
}

QString shippedStyleFolder()
{
    return QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi");
}

ProgramRun runProgram(const QStringList& arguments, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

SmallDisk::SmallDisk(const QString& folder, const QByteArray& options)
{
    if (QDir().mkpath(folder) &&
        mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
        path = folder;
}

SmallDisk::~SmallDisk()
{
    if (!path.isEmpty())
        umount2(QFile::encodeName(path).constData(), MNT_DETACH);
}
