#pragma once
// Reading the bytes of a style file, the one way every reader of style files
// does it: the engine, the plugin, the checker and the command line; and of
// any other file a style or a button names, such as an icon.

#include <QByteArray>
#include <QString>

namespace she {

struct FileBytes {
    QByteArray bytes;        // at most one byte past the size limit, enough to know a file is too large
    bool notRegular = false; // the name is a FIFO, a device, a socket or a folder
    QString error;           // empty when the file was read; else why not, in one line
};

// Only a regular file is read, opened without waiting and checked before the
// first byte, so that a FIFO or a device in a file's place is refused at once
// rather than waited on or read without end; at most limit + 1 bytes are read.
FileBytes readRegularFile(const QString& path, qint64 limit);

// A style file, up to one byte past the largest the engine reads, read as
// above; a name beginning with ':' is a style in the program's resources.
FileBytes readStyleFile(const QString& path);

} // namespace she
