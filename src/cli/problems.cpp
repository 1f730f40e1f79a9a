#include "cli/problems.h"

#include <cstdio>

void printProblem(const QString& what, const QString& why)
{
    std::fprintf(stderr, "tavrinel: %s: %s\n", qUtf8Printable(what), qUtf8Printable(why));
    std::fflush(stderr);
}

void printLine(const QString& line)
{
    std::fprintf(stdout, "%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}
