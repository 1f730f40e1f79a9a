#include "cli/problems.h"

#include <cstdio>

void printProblem(const QString& what, const QString& why)
{
    // Nothing to name is no reason for an empty field.
    if (what.isEmpty())
        std::fprintf(stderr, "tavrinel: %s\n", qUtf8Printable(why));
    else
        std::fprintf(stderr, "tavrinel: %s: %s\n", qUtf8Printable(what), qUtf8Printable(why));
    std::fflush(stderr);
}

void printLine(const QString& line)
{
    std::fprintf(stdout, "%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}
