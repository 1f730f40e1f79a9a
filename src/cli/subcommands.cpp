#include "cli/subcommands.h"

#include <QCoreApplication>
#include <array>

namespace {
// A new subcommand is one more row.
const std::array kSubcommands{
    Subcommand{"render", QT_TRANSLATE_NOOP("cli", "draw one button's states into image files"), runRender},
    Subcommand{"batch", QT_TRANSLATE_NOOP("cli", "draw one button per row of a CSV file"), runBatch},
    Subcommand{"styles", QT_TRANSLATE_NOOP("cli", "list the styles that --style NAME finds"), runStyles},
};
} // namespace

std::span<const Subcommand> subcommands()
{
    return kSubcommands;
}
