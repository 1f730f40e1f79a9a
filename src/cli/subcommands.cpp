#include "cli/subcommands.h"

#include "cli/authoring.h"
#include "cli/css_import.h"
#include "cli/merge_css.h"

#include <QCoreApplication>
#include <array>

namespace {
// A new subcommand is one more row.
const std::array kSubcommands{
    Subcommand{"render", QT_TRANSLATE_NOOP("cli", "draw one button's states into image files"), runRender},
    Subcommand{"batch", QT_TRANSLATE_NOOP("cli", "draw one button per row of a CSV file"), runBatch},
    Subcommand{"merge-css", QT_TRANSLATE_NOOP("cli", "join the style sheets of a batch's parts (batch --shard)"),
               runMergeCss},
    Subcommand{"styles", QT_TRANSLATE_NOOP("cli", "list the styles that --style NAME finds"), runStyles},
    Subcommand{"check", QT_TRANSLATE_NOOP("cli", "tell every problem of style files"), runCheck},
    Subcommand{"gallery", QT_TRANSLATE_NOOP("cli", "draw every style of a folder on one contact sheet"), runGallery},
    Subcommand{"new-style", QT_TRANSLATE_NOOP("cli", "write a commented starter style into the style folder"),
               runNewStyle},
    Subcommand{"import-css", QT_TRANSLATE_NOOP("cli", "write a style from the CSS of a web button"), runImportCss},
};
} // namespace

std::span<const Subcommand> subcommands()
{
    return kSubcommands;
}
