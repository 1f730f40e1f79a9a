#include "style/engine/loader.h"

#include "style/engine/parser.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace she {

LoadResult loadStyleFile(const QString& path)
{
    if (path.isEmpty())
        return {std::nullopt, 1, QStringLiteral("cannot be read (no path)")};
    QFile file(path);
    if (path.startsWith(QLatin1Char(':'))) {
        // A style compiled into the program, in Qt's resources.
        if (!file.open(QIODevice::ReadOnly))
            return {std::nullopt, 1, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
    } else {
        // Opened without waiting and then checked, so that a FIFO or a device put
        // in a style's place is refused rather than waited on or read without end.
        const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (handle < 0)
            return {std::nullopt, 1,
                    QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))};
        struct stat status {};
        if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(handle);
            return {std::nullopt, 1, QStringLiteral("cannot be read (not a regular file)")};
        }
        if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(handle);
            return {std::nullopt, 1, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
        }
    }
    // One byte past the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, 1, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
    ParseResult parsed = parseStyle(bytes);
    if (!parsed.model)
        return {std::nullopt, 2, QStringLiteral("not a style: %1").arg(parsed.error)};
    return {std::move(parsed.model), 0, QString()};
}

int reportRefusal(const QString& path, const QString& reason, int code, const char* speaker)
{
    std::fprintf(stderr, "%s: %s: %s\n", speaker, qUtf8Printable(path), qUtf8Printable(reason));
    return code;
}

} // namespace she
