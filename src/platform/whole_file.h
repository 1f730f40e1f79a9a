#pragma once
// Files written whole or not at all. Every file of the program goes through here:
// the bytes go to a file without a name in the target's folder, are checked
// written to the last byte, and only then get the name. A failure leaves any old
// file as it was and no piece of the new one. A final symbolic link is never
// followed: without replacing, any existing name (a dangling link too) is left
// alone, and replacing puts the file in the link's place.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Why a write failed, for the caller to say with writeFaultText.
enum class WriteFault {
    None,
    NoFolder,       // the folder is missing (or is no folder)
    FolderInTheWay, // a folder has the file's name
    NotAFile,       // a FIFO, device or socket has the file's name
    Exists,         // a file of that name exists and is not to be replaced
    NoPermission,
    ReadOnly, // the file system takes no writes
    DiskFull,
    Other
};

struct WriteResult {
    WriteFault fault = WriteFault::None;
    QString folder; // the folder written into
    QString detail; // the system's own words, for WriteFault::Other
    explicit operator bool() const { return fault == WriteFault::None; }
};

enum class Replace { No, Yes };

// The reason of a failed write as one short phrase in the user's language.
QString writeFaultText(const WriteResult& result);

// What can be known before writing: the folder exists and takes files, and the
// name is free (or, replacing, names a file or a link). Gives None when it is so.
WriteResult checkWritable(const QString& name, Replace replace);

// A file's size and time of change (nanoseconds since the epoch) as it was named.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
};

// Files that get their names together. Each add() writes the bytes in full
// (a full disk shows here, before any name is given); commit() then gives the
// names in order. Without replacing, a name that is taken (by someone else a
// moment ago too) fails the commit and the names already given are taken back,
// so the set is either all there or none of it. Files not committed are dropped.
class WholeFileSet {
public:
    explicit WholeFileSet(Replace replace);
    ~WholeFileSet();
    WholeFileSet(const WholeFileSet&) = delete;
    WholeFileSet& operator=(const WholeFileSet&) = delete;

    WriteResult add(const QString& name, const QByteArray& bytes);
    // With stamps, each file's size and time as it got its name, in the order added.
    WriteResult commit(std::vector<FileStamp>* stamps = nullptr);
    // The file the last failure was about.
    QString failedName() const { return failed_; }

private:
    struct Staged;
    Replace replace_;
    std::vector<std::unique_ptr<Staged>> staged_;
    QString failed_;
};

WriteResult writeWholeFile(const QString& name, const QByteArray& bytes, Replace replace = Replace::Yes);

// Removes from a folder the hidden files this program's writers leave only when
// they are killed between writing a file and naming it: regular files of the
// current user whose name is exactly this program's hidden pattern and whose
// process is gone. Anything else, a link of that name too, is left alone. The
// writer does this by itself the first time a process writes into a folder.
// Gives how many were removed.
int removeStrayFiles(const QString& folder);

// Makes the files written so far by this process durable: one sync of each file
// system written to, instead of one per file. Gives the first failure.
WriteResult syncWrittenFiles();
