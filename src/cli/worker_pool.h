#pragma once
// The worker processes of a batch. Each is this program again ("batch ...
// --worker I/N"): it reads the file itself, draws the rows whose index modulo
// N is I and reports each on its standard output. Processes rather than
// threads, because the styles draw through Qt's pixmaps and pixmap cache,
// which belong to the GUI thread.

#include "cli/batch_tally.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

// `jobs` workers with the batch's own arguments, started at once; what they
// report is counted as it comes while the batch waits or pumps. A worker that
// dies or cannot be started is a fault of the batch, told with the rows it did
// not draw.
class WorkerPool {
public:
    WorkerPool(const QStringList& arguments, int jobs, Tally& tally);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Counts what has come so far, for a batch busy with something else meanwhile.
    void pump();
    // Counts what comes until the last worker has ended.
    void wait();

private:
    void ended();

    std::vector<std::unique_ptr<QProcess>> workers_;
    QEventLoop loop_;
    int running_;
};

// Runs the workers and counts what they report until the last has ended.
void runWorkers(const QStringList& arguments, int jobs, Tally& tally);

// Sends the signal to every worker running; safe in a signal handler.
void signalWorkers(int signal);

// The share "I/N" a worker was given: its index and the number of workers.
struct WorkerShare {
    int index = 0;
    int shares = 1;
};
WorkerShare readWorkerShare(const QString& text);
