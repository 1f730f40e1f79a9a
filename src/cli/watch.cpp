#include "cli/watch.h"

#include "cli/problems.h"
#include "cli/worker_pool.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <signal.h>
#include <sys/stat.h>
#include <vector>

namespace {
volatile std::sig_atomic_t stopping = 0;
std::atomic<pid_t> passRunning{0};

void onStop(int)
{
    stopping = 1;
    // The workers and the pass stop after their row; they may be in another process group.
    signalWorkers(SIGTERM);
    if (const pid_t pass = passRunning.load(); pass > 0)
        ::kill(pass, SIGTERM);
}

// What tells a file changed: an editor may replace it (a new inode) or rewrite it.
struct Seen {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;
    quint64 inode = 0;
    bool operator==(const Seen&) const = default;
};

Seen look(const QString& file)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec),
            quint64(status.st_ino)};
}

std::vector<Seen> look(const QStringList& files)
{
    std::vector<Seen> seen;
    seen.reserve(std::size_t(files.size()));
    for (const QString& file : files)
        seen.push_back(look(file));
    return seen;
}

// Whether a file known before the pass changed while it ran: then the pass
// may have read it half-written, or before the change.
bool changedDuring(const QStringList& known, const std::vector<Seen>& before, const QStringList& read,
                   const std::vector<Seen>& after)
{
    for (qsizetype i = 0; i < known.size(); ++i) {
        const qsizetype at = read.indexOf(known[i]);
        if (at >= 0 && after[std::size_t(at)] != before[std::size_t(i)])
            return true;
    }
    return false;
}
} // namespace

void catchStop()
{
    struct sigaction action {};
    action.sa_handler = onStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopAsked()
{
    return stopping != 0;
}

QByteArray readListText(const QStringList& files)
{
    QByteArray text;
    for (const QString& file : files)
        text += file.toUtf8() + '\0';
    return text;
}

QStringList readListFiles(const QByteArray& text)
{
    QStringList files;
    for (const QByteArray& name : text.split('\0')) {
        if (!name.isEmpty())
            files << QString::fromUtf8(name);
    }
    return files;
}

int watchBatch(const QStringList& arguments, const QString& table)
{
    catchStop();
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        printProblem(QStringLiteral("--watch"),
                     QCoreApplication::translate("cli", "no temporary folder (%1)").arg(scratch.errorString()));
        return kExitFaults;
    }
    const QString list = scratch.filePath(QStringLiteral("read"));
    // A few files looked at ten times a second: a change is drawn well within a second.
    constexpr int kPollMs = 100;
    QStringList known{table};
    while (!stopAsked()) {
        const std::vector<Seen> before = look(known);
        QProcess pass;
        pass.setProcessChannelMode(QProcess::ForwardedChannels);
        pass.setInputChannelMode(QProcess::ForwardedInputChannel);
        pass.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("batch")} + arguments.mid(1) +
                                                                QStringList{QStringLiteral("--watch-pass"), list});
        if (!pass.waitForStarted(-1)) {
            printProblem(
                QStringLiteral("--watch"),
                QCoreApplication::translate("cli", "a pass could not be started (%1)").arg(pass.errorString()));
            return kExitFaults;
        }
        passRunning = pid_t(pass.processId());
        pass.waitForFinished(-1);
        passRunning = 0;
        if (stopAsked())
            break;
        QFile file(list);
        const QStringList read = file.open(QIODevice::ReadOnly) ? readListFiles(file.readAll()) : known;
        std::vector<Seen> now = look(read);
        if (changedDuring(known, before, read, now)) {
            known = read;
            continue;
        }
        known = read;
        const std::vector<Seen> drawnFrom = now;
        while (!stopAsked() && now == drawnFrom) {
            QThread::msleep(kPollMs);
            now = look(read);
        }
        // An editor that writes in steps: wait until the files hold still.
        for (std::vector<Seen> settled; !stopAsked() && settled != now;) {
            settled = now;
            QThread::msleep(kPollMs / 2);
            now = look(read);
        }
    }
    return kExitSuccess;
}
