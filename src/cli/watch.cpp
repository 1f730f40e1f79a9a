#include "cli/watch.h"

#include "cli/worker_pool.h"

#include <QFile>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <vector>

namespace {
volatile std::sig_atomic_t stopping = 0;

void onStop(int)
{
    stopping = 1;
    // The workers stop after their row; they may be in another process group.
    signalWorkers(SIGTERM);
}

// What tells a file changed: an editor may replace it (a new inode) or rewrite it.
struct Seen {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;
    quint64 inode = 0;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> look(const QStringList& files)
{
    std::vector<Seen> seen;
    seen.reserve(std::size_t(files.size()));
    for (const QString& file : files) {
        struct stat status{};
        if (::stat(QFile::encodeName(file).constData(), &status) != 0) {
            seen.push_back({});
            continue;
        }
        seen.push_back({true, qint64(status.st_size),
                        qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec),
                        quint64(status.st_ino)});
    }
    return seen;
}
} // namespace

void catchStop()
{
    struct sigaction action{};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopAsked()
{
    return stopping != 0;
}

int watchBatch(const WatchPass& pass)
{
    catchStop();
    // A few files looked at ten times a second: a change is drawn well within a second.
    constexpr int kPollMs = 100;
    while (!stopAsked()) {
        QStringList read;
        pass(&read);
        const std::vector<Seen> before = look(read);
        std::vector<Seen> now = before;
        while (!stopAsked() && now == before) {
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
    return 0;
}
