#include "app/program.h"
#include "platform/outside_library.h"
#include "platform/program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    int result = 0;
    {
        QApplication app(argc, argv);
        result = ProgramEntry(app);
        runExitCallback();
    }
    // The engine's style lives in the application: unload it only once that is gone.
    unloadOutsideLibraries();
    return result;
}
