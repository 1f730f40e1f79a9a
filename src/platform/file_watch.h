#pragma once
// Following files on disk.

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// How long the list and the file watch let a burst of changes on disk settle.
inline constexpr int kFollowMilliseconds = 150;

// Tells when one file changes on disk: written in place, replaced (an editor's
// save by rename), removed or made again. A burst of changes is told once,
// a fraction of a second after it ends; a path that cannot be watched is named
// once on standard error.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent);
    QString path() const { return path_; }
    // An empty path watches nothing.
    void setPath(const QString& path);

signals:
    void changed();

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0, modified = 0, changed = 0, inode = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stampOf(const QString& path);
    void rewatch();
    void settle();
    QString path_;
    Stamp stamp_;
    bool written_ = false; // the file itself was reported, not only its folder
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QElapsedTimer burst_;
    bool toldUnwatchable_ = false;
};
