#include "platform/delay.h"

#include <QEventLoop>
#include <QTimer>

bool delayDispatching(int milliseconds)
{
    if (milliseconds <= 0)
        return true;
    // A loop of its own that sleeps between events, rather than polling.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool elapsed = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    timer.start(milliseconds);
    loop.exec();
    return elapsed;
}
