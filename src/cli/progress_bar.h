#pragma once
// The progress bar of a long command, on standard error when that is a terminal.

#include <QElapsedTimer>

class Progress {
public:
    explicit Progress(qint64 total);
    void step();
    // Clears the bar for a line of its own.
    void clear();
    void redraw();
    // Clears the bar for good: the lines that follow are the command's last.
    void close();

private:
    void draw();
    qint64 total_;
    qint64 done_ = 0;
    bool shown_;
    QElapsedTimer clock_;
    qint64 drawnAt_ = -1;
};
