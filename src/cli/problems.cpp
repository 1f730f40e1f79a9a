#include "cli/problems.h"

#include <cstdio>

QString oneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x20 && code != 0x7f) {
            line += c;
            continue;
        }
        switch (code) {
        case '\n':
            line += QLatin1String("\\n");
            break;
        case '\r':
            line += QLatin1String("\\r");
            break;
        case '\t':
            line += QLatin1String("\\t");
            break;
        case 0:
            line += QLatin1String("\\0");
            break;
        default:
            line += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        }
    }
    return line;
}

void printProblem(const QString& what, const QString& why)
{
    // Nothing to name is no reason for an empty field.
    if (what.isEmpty())
        std::fprintf(stderr, "tavrinel: %s\n", qUtf8Printable(oneLine(why)));
    else
        std::fprintf(stderr, "tavrinel: %s: %s\n", qUtf8Printable(oneLine(what)), qUtf8Printable(oneLine(why)));
    std::fflush(stderr);
}

void printLine(const QString& line)
{
    std::fprintf(stdout, "%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}
