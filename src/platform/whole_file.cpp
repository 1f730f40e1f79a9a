#include "platform/whole_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace {

WriteResult fromErrno(int error, const QString& folder)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return {WriteFault::DiskFull, folder, {}};
    case EROFS:
        return {WriteFault::ReadOnly, folder, {}};
    case EACCES:
    case EPERM:
        return {WriteFault::NoPermission, folder, {}};
    case ENOENT:
    case ENOTDIR:
        return {WriteFault::NoFolder, folder, {}};
    case EEXIST:
    case ENOTEMPTY:
        return {WriteFault::Exists, folder, {}};
    case EISDIR:
        return {WriteFault::FolderInTheWay, folder, {}};
    default:
        return {WriteFault::Other, folder, QString::fromLocal8Bit(std::strerror(error))};
    }
}

// The file systems written to since the last sync, each by one of its folders.
struct Written {
    std::mutex lock;
    std::map<dev_t, QByteArray> folders;
};
Written& written()
{
    static Written record;
    return record;
}

void remember(dev_t device, const QByteArray& path)
{
    Written& record = written();
    const std::lock_guard hold(record.lock);
    record.folders.emplace(device, path);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, at, std::size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            return false;
        }
        at += done;
        left -= done;
    }
    return true;
}

// When a process started, in clock ticks since boot: with its number this tells
// one process from a later one that got the same number. Zero when there is no
// such process, when it is a zombie (it writes no more), or when /proc is not there.
unsigned long long startOf(pid_t pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[1024];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    // The command's name, in parentheses, may hold spaces and parentheses: the
    // fields are counted from after the last ')', where the third (the state) is.
    const QByteArray line(text, got);
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    constexpr int state = 0, start = 19; // the 3rd and the 22nd field
    if (fields.size() <= start || fields[state] == "Z" || fields[state] == "X")
        return 0;
    bool ok = false;
    const unsigned long long ticks = fields[start].toULongLong(&ok);
    return ok ? ticks : 0;
}

unsigned long long ownStart()
{
    static std::mutex lock;
    static pid_t pid = 0;
    static unsigned long long start = 0;
    const std::lock_guard hold(lock);
    if (pid != getpid()) {
        pid = getpid();
        start = startOf(pid);
    }
    return start;
}

// A hidden name tells which process made it, so that what a killed process
// left behind can be known as such and removed (see removeStrayFiles).
QByteArray temporaryLeaf()
{
    return ".tavrinel-" + QByteArray::number(getpid()) + '-' + QByteArray::number(ownStart()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
}

// Whether a leaf is exactly one of the hidden names above, and whose.
bool isHiddenLeaf(const char* leaf, pid_t& pid, unsigned long long& start)
{
    static constexpr char prefix[] = ".tavrinel-";
    if (std::strncmp(leaf, prefix, sizeof prefix - 1) != 0)
        return false;
    const QList<QByteArray> parts = QByteArray(leaf + sizeof prefix - 1).split('-');
    if (parts.size() != 3 || !parts[2].endsWith(".tmp"))
        return false;
    const QByteArray random = parts[2].chopped(4);
    const auto all = [](const QByteArray& text, const char* digits) {
        return !text.isEmpty() && text.size() <= 20 &&
               std::all_of(text.begin(), text.end(), [&](char c) { return std::strchr(digits, c) != nullptr; });
    };
    if (!all(parts[0], "0123456789") || !all(parts[1], "0123456789") || !all(random, "0123456789abcdef") ||
        random.size() > 16)
        return false;
    bool ok = false;
    pid = pid_t(parts[0].toInt(&ok));
    start = parts[1].toULongLong();
    return ok && pid > 0;
}

int removeStrayFilesIn(int folder)
{
    if (ownStart() == 0)
        return 0; // without /proc no owner can be told gone
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR* listing = fdopendir(fd);
    if (listing == nullptr) {
        ::close(fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(listing)) {
        pid_t pid = 0;
        unsigned long long start = 0;
        if (!isHiddenLeaf(entry->d_name, pid, start))
            continue;
        struct stat info {};
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != geteuid())
            continue;
        if (start == 0 || startOf(pid) == start)
            continue; // its process is still there (or cannot be told), and may be about to name it
        if (unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(listing); // and fd with it
    return removed;
}

// Each folder is swept once per process, before the first file is written into
// it. A folder is known by its inode and its birth, as a folder made anew may
// get the inode of a removed one.
void sweepOnce(int folder)
{
    struct statx info {};
    if (statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0)
        return;
    const std::tuple key{info.stx_dev_major, info.stx_dev_minor, info.stx_ino, info.stx_btime.tv_sec,
                         info.stx_btime.tv_nsec};
    static std::mutex lock;
    static std::set<std::remove_const_t<decltype(key)>> swept;
    {
        const std::lock_guard hold(lock);
        if (!swept.insert(key).second)
            return;
    }
    removeStrayFilesIn(folder);
}

// A folder written into, opened once (O_PATH) and kept while some set or the
// table below holds it.
struct FolderHandle {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;

    FolderHandle() = default;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
using Folder = std::shared_ptr<const FolderHandle>;

// The folders this process writes into, by path, so that a batch opens its
// output folder once and not once a file. The path is looked at again once a
// set: a folder removed and made anew under the same name, or a link moved,
// is opened afresh, and no file goes into a folder that lost its name.
class FolderTable {
public:
    // The folder at path, or nothing with errno set.
    Folder open(const QByteArray& path)
    {
        struct stat now {};
        if (stat(path.constData(), &now) == 0 && S_ISDIR(now.st_mode)) {
            const std::lock_guard hold(lock_);
            if (const auto kept = folders_.find(path);
                kept != folders_.end() && kept->second->device == now.st_dev && kept->second->inode == now.st_ino)
                return kept->second;
        }
        auto handle = std::make_shared<FolderHandle>();
        handle->fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (handle->fd < 0 || fstat(handle->fd, &now) != 0)
            return nullptr;
        handle->device = now.st_dev;
        handle->inode = now.st_ino;
        sweepOnce(handle->fd);
        const std::lock_guard hold(lock_);
        if (folders_.size() >= kKept)
            folders_.clear(); // the sets that hold one keep it open
        folders_[path] = handle;
        return handle;
    }

private:
    static constexpr std::size_t kKept = 64;
    std::mutex lock_;
    std::map<QByteArray, Folder> folders_;
};

FolderTable& folderTable()
{
    static FolderTable table;
    return table;
}

} // namespace

struct WholeFileSet::Staged {
    QString name;
    QString folder;
    QByteArray folderPath;
    QByteArray leaf;
    Folder dir;
    int fd = -1;         // a file without a name, until it is linked
    QByteArray tempLeaf; // or the hidden name it was written under

    Staged() = default;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged()
    {
        if (fd >= 0)
            ::close(fd);
        if (!tempLeaf.isEmpty() && dir)
            unlinkat(dir->fd, tempLeaf.constData(), 0);
    }
};

QString writeFaultText(const WriteResult& result)
{
    switch (result.fault) {
    case WriteFault::None:
        return {};
    case WriteFault::NoFolder:
        return QCoreApplication::translate("files", "文件夹 %1 不存在").arg(result.folder);
    case WriteFault::FolderInTheWay:
        return QCoreApplication::translate("files", "已有同名的文件夹");
    case WriteFault::NotAFile:
        return QCoreApplication::translate("files", "同名的不是普通文件，不会动它");
    case WriteFault::Exists:
        return QCoreApplication::translate("files", "文件已存在");
    case WriteFault::NoPermission:
        return QCoreApplication::translate("files", "没有写入权限");
    case WriteFault::ReadOnly:
        return QCoreApplication::translate("files", "文件系统是只读的");
    case WriteFault::DiskFull:
        return QCoreApplication::translate("files", "磁盘空间不足");
    case WriteFault::Other:
        break;
    }
    return QCoreApplication::translate("files", "写入失败（%1）").arg(result.detail);
}

WriteResult checkWritable(const QString& name, Replace replace)
{
    const QFileInfo target(name);
    const QString folder = target.absolutePath();
    const QByteArray folderPath = QFile::encodeName(folder);
    struct stat info {};
    if (stat(folderPath.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {WriteFault::NoFolder, folder, {}};
    if (target.fileName().isEmpty())
        return {WriteFault::FolderInTheWay, folder, {}};
    if (lstat(QFile::encodeName(target.absoluteFilePath()).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return {WriteFault::FolderInTheWay, folder, {}};
        if (replace == Replace::No)
            return {WriteFault::Exists, folder, {}};
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            return {WriteFault::NotAFile, folder, {}};
    }
    if (access(folderPath.constData(), W_OK | X_OK) != 0)
        return fromErrno(errno, folder);
    return {};
}

WholeFileSet::WholeFileSet(Replace replace) : replace_(replace) {}

WholeFileSet::~WholeFileSet() = default;

WriteResult WholeFileSet::add(const QString& name, const QByteArray& bytes)
{
    failed_ = name;
    auto file = std::make_unique<Staged>();
    const QFileInfo target(name);
    file->name = name;
    file->folder = target.absolutePath();
    file->folderPath = QFile::encodeName(file->folder);
    file->leaf = QFile::encodeName(target.fileName());
    if (file->leaf.isEmpty())
        return {WriteFault::FolderInTheWay, file->folder, {}};
    // The files of a set mostly share a folder: it is looked up once a set.
    for (const std::unique_ptr<Staged>& earlier : staged_) {
        if (earlier->folderPath == file->folderPath) {
            file->dir = earlier->dir;
            break;
        }
    }
    if (!file->dir)
        file->dir = folderTable().open(file->folderPath);
    if (!file->dir)
        return fromErrno(errno, file->folder);
    const int dir = file->dir->fd;

    // Without replacing, a name that is taken fails the link (commit() then
    // tells what has it); replacing, the file that is there gives its permissions.
    mode_t keptMode = 0;
    if (struct stat info{};
        replace_ == Replace::Yes && fstatat(dir, file->leaf.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode))
            return {WriteFault::FolderInTheWay, file->folder, {}};
        if (S_ISREG(info.st_mode))
            keptMode = info.st_mode & 07777; // a replaced file keeps its permissions
        else if (!S_ISLNK(info.st_mode))
            return {WriteFault::NotAFile, file->folder, {}};
    }

    // Without a name until it is whole, where the file system allows: a kill
    // in the middle then leaves nothing behind (a replacing write too).
    file->fd = openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file->fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fromErrno(errno, file->folder);
        for (int attempt = 0; attempt < 100 && file->fd < 0; ++attempt) {
            file->tempLeaf = temporaryLeaf();
            file->fd = openat(dir, file->tempLeaf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (file->fd < 0 && errno != EEXIST) {
                file->tempLeaf.clear();
                return fromErrno(errno, file->folder);
            }
        }
        if (file->fd < 0) {
            file->tempLeaf.clear();
            return fromErrno(EEXIST, file->folder);
        }
    }
    if ((keptMode != 0 && fchmod(file->fd, keptMode) != 0) || !writeAll(file->fd, bytes))
        return fromErrno(errno, file->folder);
    if (!file->tempLeaf.isEmpty()) {
        // Some file systems report a failed write only when the file is closed.
        const int fd = std::exchange(file->fd, -1);
        if (::close(fd) != 0)
            return fromErrno(errno, file->folder);
    }
    staged_.push_back(std::move(file));
    failed_.clear();
    return {};
}

namespace {
// Gives a staged file its name; errno tells why not.
bool giveName(int dir, int fd, const QByteArray& tempLeaf, const QByteArray& leaf, Replace replace)
{
    if (tempLeaf.isEmpty()) {
        const auto link = [&](const QByteArray& as) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            if (linkat(AT_FDCWD, self.constData(), dir, as.constData(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != ENOENT)
                return false;
            // No /proc: the same, where the process may link by descriptor.
            return linkat(fd, "", dir, as.constData(), AT_EMPTY_PATH) == 0;
        };
        // A free name is taken at once, replacing or not: no hidden name is
        // ever left for a kill to strand.
        if (link(leaf))
            return true;
        if (replace == Replace::No || errno != EEXIST)
            return false;
        // Replacing: a hidden name for the moment before the rename puts the file in the old one's place.
        const QByteArray hidden = temporaryLeaf();
        if (!link(hidden))
            return false;
        if (renameat(dir, hidden.constData(), dir, leaf.constData()) == 0)
            return true;
        const int error = errno;
        unlinkat(dir, hidden.constData(), 0);
        errno = error;
        return false;
    }
    if (replace == Replace::Yes)
        return renameat(dir, tempLeaf.constData(), dir, leaf.constData()) == 0;
    // A link fails on a name that exists, whoever made it a moment ago.
    if (linkat(dir, tempLeaf.constData(), dir, leaf.constData(), 0) == 0) {
        unlinkat(dir, tempLeaf.constData(), 0);
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    return renameat2(dir, tempLeaf.constData(), dir, leaf.constData(), RENAME_NOREPLACE) == 0;
}
} // namespace

namespace {
// Exclusive locks on the folders of a set while it gets its names, so that two
// of this program's writers (other processes too) never interleave their sets
// in a folder: the second waits, and then finds the names taken or, replacing,
// puts its whole set over the first. Taken in the order of the folders' inodes,
// so that two sets over the same folders cannot wait on each other. Where a
// file system has no locks, the names are given without.
class FolderLocks {
public:
    explicit FolderLocks(const std::vector<const FolderHandle*>& folders)
    {
        std::map<std::pair<dev_t, ino_t>, int> order;
        for (const FolderHandle* folder : folders)
            order.emplace(std::pair{folder->device, folder->inode}, folder->fd);
        for (const auto& [inode, folder] : order) {
            const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                continue;
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            held_.push_back(fd);
        }
    }
    ~FolderLocks()
    {
        for (const int fd : held_)
            ::close(fd); // and the lock with it
    }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

private:
    std::vector<int> held_;
};

// What has the name that a link without replacing found taken.
WriteResult takenName(int dir, const QByteArray& leaf, const QString& folder)
{
    struct stat info {};
    if (fstatat(dir, leaf.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
        return {WriteFault::FolderInTheWay, folder, {}};
    return {WriteFault::Exists, folder, {}};
}

// The size and time of a file just named, from its descriptor where it is still open.
FileStamp stampOf(int fd, int dir, const QByteArray& leaf)
{
    struct stat info {};
    if ((fd >= 0 ? fstat(fd, &info) : fstatat(dir, leaf.constData(), &info, AT_SYMLINK_NOFOLLOW)) != 0)
        return {};
    return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec)};
}
} // namespace

WriteResult WholeFileSet::commit(std::vector<FileStamp>* stamps)
{
    std::vector<const FolderHandle*> folders;
    for (const std::unique_ptr<Staged>& file : staged_)
        folders.push_back(file->dir.get());
    std::optional<FolderLocks> locked;
    locked.emplace(folders);
    if (stamps)
        stamps->clear();
    // The names are given one right after the other, so that a kill finds a
    // set named or not but for the shortest of moments; what is asked of the
    // files afterwards waits until the lock is let go.
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        Staged& file = *staged_[i];
        if (!giveName(file.dir->fd, file.fd, file.tempLeaf, file.leaf, replace_)) {
            const int error = errno;
            failed_ = file.name;
            // The names given so far were free a moment ago: they are ours to take back.
            if (replace_ == Replace::No) {
                for (std::size_t j = 0; j < i; ++j)
                    unlinkat(staged_[j]->dir->fd, staged_[j]->leaf.constData(), 0);
            }
            WriteResult result = replace_ == Replace::No && error == EEXIST
                                     ? takenName(file.dir->fd, file.leaf, file.folder)
                                     : fromErrno(error, file.folder);
            staged_.clear();
            return result;
        }
        file.tempLeaf.clear(); // renamed away or linked: nothing of it is left to drop
    }
    locked.reset();
    for (const std::unique_ptr<Staged>& file : staged_) {
        if (stamps)
            stamps->push_back(stampOf(file->fd, file->dir->fd, file->leaf));
        remember(file->dir->device, file->folderPath);
    }
    staged_.clear();
    failed_.clear();
    return {};
}

WriteResult writeWholeFile(const QString& name, const QByteArray& bytes, Replace replace)
{
    WholeFileSet set(replace);
    if (WriteResult result = set.add(name, bytes); !result)
        return result;
    return set.commit();
}

int removeStrayFiles(const QString& folder)
{
    const int dir = open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    const int removed = removeStrayFilesIn(dir);
    ::close(dir);
    return removed;
}

WriteResult syncWrittenFiles()
{
    std::map<dev_t, QByteArray> folders;
    {
        Written& record = written();
        const std::lock_guard hold(record.lock);
        folders.swap(record.folders);
    }
    WriteResult first;
    for (const auto& [device, path] : folders) {
        const int folder = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            continue; // removed since: nothing of ours is left to keep
        if (syncfs(folder) != 0 && first)
            first = fromErrno(errno, QFile::decodeName(path));
        ::close(folder);
    }
    return first;
}
