#include "cli/subcommands.h"
int runBatch(const QStringList&)
{
    return 2;
}
