#include "cli/progress_bar.h"

#include <QByteArray>
#include <cstdio>
#include <unistd.h>

Progress::Progress(qint64 total) : total_(total), shown_(isatty(STDERR_FILENO) != 0)
{
    clock_.start();
}

void Progress::step()
{
    ++done_;
    if (shown_ && (clock_.elapsed() - drawnAt_ >= 100 || done_ == total_))
        draw();
}

void Progress::clear()
{
    if (shown_ && drawnAt_ >= 0)
        std::fputs("\r\033[K", stderr);
}

void Progress::redraw()
{
    if (shown_ && drawnAt_ >= 0)
        draw();
}

void Progress::close()
{
    clear();
    shown_ = false;
}

void Progress::draw()
{
    constexpr int kWidth = 40;
    const int filled = total_ > 0 ? int(done_ * kWidth / total_) : kWidth;
    std::fprintf(stderr, "\r[%s%s] %lld/%lld", QByteArray(filled, '#').constData(),
                 QByteArray(kWidth - filled, '.').constData(), static_cast<long long>(done_),
                 static_cast<long long>(total_));
    std::fflush(stderr);
    drawnAt_ = clock_.elapsed();
}
