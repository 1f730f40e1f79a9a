#include "support.h"

#include "app/wiring.h"
#include "platform/process.h"
#include "preview/current_font.h"

#include <QDir>
#include <QFile>

std::unique_ptr<ProgramFixture> startProgram(bool start, bool withStyleFolder)
{
    auto fixture = std::make_unique<ProgramFixture>();
    // The engine lies beside the program, as in an installed program folder.
    QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), fixture->path(QStringLiteral("yangshi.ini")));
    if (withStyleFolder)
        QDir(fixture->folder.path()).mkdir(QStringLiteral("yangshi"));
    setProgramDirectory(fixture->folder.path());
    QDir::setCurrent(fixture->folder.path());
    InitFontRecord();
    fixture->loaded = loadMainWindow();
    wireEvents(*fixture->loaded);
    if (start)
        runCreatedAndShow(*fixture->loaded);
    return fixture;
}

QString shippedStyleFolder()
{
    return QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi");
}
