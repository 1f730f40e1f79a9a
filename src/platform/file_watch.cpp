#include "platform/file_watch.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    watcher_ = new QFileSystemWatcher(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kFollowMilliseconds);
    const auto noted = [this](bool itself) {
        written_ = written_ || itself;
        // Each change of a burst puts the telling off, up to a limit, so that a
        // file written in many pieces is read once, and whole.
        if (!settle_->isActive())
            burst_.start();
        if (burst_.elapsed() < qint64(4) * kFollowMilliseconds)
            settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [noted] { noted(true); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [noted] { noted(false); });
    connect(settle_, &QTimer::timeout, this, &FileWatch::settle);
}

void FileWatch::setPath(const QString& path)
{
    path_ = path;
    toldUnwatchable_ = false;
    settle_->stop();
    written_ = false;
    stamp_ = stampOf(path_);
    rewatch();
}

FileWatch::Stamp FileWatch::stampOf(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec, qint64(status.st_ino)};
}

void FileWatch::rewatch()
{
    // The path is watched afresh each time: after a save by rename the old watch
    // follows the old file, wherever it went.
    for (const QStringList& paths : {watcher_->files(), watcher_->directories()})
        if (!paths.isEmpty())
            watcher_->removePaths(paths);
    if (path_.isEmpty())
        return;
    const QFileInfo info(path_);
    // The folder tells of the file's coming back after it was removed or replaced.
    const bool folderWatched = info.absoluteDir().exists() && watcher_->addPath(info.absolutePath());
    const bool fileWatched = !info.exists() || watcher_->addPath(path_);
    if ((!folderWatched || !fileWatched) && !toldUnwatchable_) {
        toldUnwatchable_ = true;
        std::fprintf(stderr, "tavrinel: %s cannot be watched: changes to it are not followed\n", qUtf8Printable(path_));
    }
}

void FileWatch::settle()
{
    const Stamp now = stampOf(path_);
    const bool itself = std::exchange(written_, false);
    rewatch();
    // A change elsewhere in the folder leaves the file as it was.
    if (!itself && now == stamp_)
        return;
    stamp_ = now;
    emit changed();
}
