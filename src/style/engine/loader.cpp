#include "style/engine/loader.h"

#include "style/engine/parser.h"
#include "style/engine/style_file.h"

#include <cstdio>

namespace she {

LoadResult loadStyleFile(const QString& path)
{
    const FileBytes read = readStyleFile(path);
    if (!read.error.isEmpty())
        return {std::nullopt, 1, QStringLiteral("cannot be read (%1)").arg(read.error)};
    const QByteArray& bytes = read.bytes;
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
