#include "app/entry.h"
#include "cli/command_line.h"
#include "platform/display.h"
#include "platform/outside_library.h"
#include "platform/process.h"

#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    // Any argument is a command; with none, the window opens.
    if (argc > 1)
        return runCommandLine(argc, argv);
    if (!environmentNamesDisplay(QProcessEnvironment::systemEnvironment())) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(noDisplayLine(QProcessEnvironment::systemEnvironment())));
        return kExitNoDisplay;
    }
    int result = 0;
    {
        std::optional<NoDisplayGuard> guard(std::in_place);
        QApplication app(argc, argv);
        guard.reset();
        result = ProgramEntry(app);
        runExitCallback();
        // Image work that Qt handed to its thread pool ends with the application.
        QThreadPool::globalInstance()->waitForDone();
    }
    // The engine's style lives in the application: unload it only once that is gone.
    unloadOutsideLibraries();
    return result;
}
