#include "ui/runtime.h"

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // In-process tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWindowRuntime();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Qt converts and scales large images on its thread pool; let those threads
    // end before the application does, so that nothing of theirs is left at exit.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
