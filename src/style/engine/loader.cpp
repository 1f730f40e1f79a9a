#include "loader.h"

#include "parser.h"

#include <QFile>
#include <cstdio>

namespace she {

LoadResult loadStyleFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {
            std::nullopt, 1,
            QStringLiteral("cannot be read (%1)").arg(path.isEmpty() ? QStringLiteral("no path") : file.errorString())};
    // One byte past the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, 1, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
    ParseResult parsed = parseStyle(bytes);
    if (!parsed.model)
        return {std::nullopt, 2, QStringLiteral("not a style: %1").arg(parsed.error)};
    return {std::move(parsed.model), 0, QString()};
}

int reportRefusal(const QString& path, const QString& reason, int code)
{
    std::fprintf(stderr, "yangshi: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
    return code;
}

} // namespace she
