#include "style/engine/style_file.h"

#include "style/engine/model.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace she {

namespace {
FileBytes readOpen(QFile& file, qint64 limit)
{
    FileBytes read;
    read.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        read.bytes.clear();
        read.error = file.errorString();
    }
    return read;
}
} // namespace

FileBytes readRegularFile(const QString& path, qint64 limit)
{
    FileBytes read;
    if (path.isEmpty()) {
        read.error = QStringLiteral("no path");
        return read;
    }
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        read.error = QString::fromLocal8Bit(std::strerror(errno));
        return read;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        read.notRegular = true;
        read.error = QStringLiteral("not a regular file");
        return read;
    }
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        read.error = file.errorString();
        return read;
    }
    return readOpen(file, limit);
}

FileBytes readStyleFile(const QString& path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return readRegularFile(path, kMaxFileSize);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FileBytes read;
        read.error = file.errorString();
        return read;
    }
    return readOpen(file, kMaxFileSize);
}

} // namespace she
