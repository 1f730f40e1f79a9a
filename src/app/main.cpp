#include "app/entry.h"
#include "app/lifecycle.h"
#include "cli/authoring.h"
#include "platform/outside_library.h"
#include "platform/process.h"

#include <QApplication>
#include <QThreadPool>

int main(int argc, char** argv)
{
    if (const int status = runAuthoringCommand(argc, argv, styleFolder); status >= 0)
        return status;
    int result = 0;
    {
        QApplication app(argc, argv);
        result = ProgramEntry(app);
        runExitCallback();
        // Image work that Qt handed to its thread pool ends with the application.
        QThreadPool::globalInstance()->waitForDone();
    }
    // The engine's style lives in the application: unload it only once that is gone.
    unloadOutsideLibraries();
    return result;
}
