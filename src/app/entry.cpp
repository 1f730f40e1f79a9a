#include "app/entry.h"

#include "app/wiring.h"
#include "platform/process.h"
#include "platform/style_folder.h"
#include "platform/translation.h"
#include "preview/current_font.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>

int ProgramEntry(QApplication& app)
{
    installTranslation();
    initWindowRuntime();
    // A program folder that is not the user's (an installed program) is no place
    // to work in: the program stays in the folder it was started from, where the
    // save dialog then opens.
    if (programFolderIsTheUsers())
        QDir::setCurrent(programDirectory());
    InitFontRecord();
    setExitCallback(FreeFontRecord);
    int result = 0;
    {
        const std::unique_ptr<LoadedWindow> loaded = loadMainWindow();
        if (!loaded)
            runtimeError(0, QCoreApplication::translate("error", "载入启动窗口失败"));
        wireEvents(*loaded);
        runCreatedAndShow(*loaded);
        result = app.exec();
    }
    return result;
}
