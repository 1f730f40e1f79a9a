#include "cli/worker_pool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <signal.h>
#include <vector>

namespace {
// The running workers' process ids, for a signal handler to reach.
constexpr int kMaxWorkers = 256;
std::atomic<pid_t> runningWorkers[kMaxWorkers];
} // namespace

void signalWorkers(int signal)
{
    for (std::atomic<pid_t>& worker : runningWorkers) {
        if (const pid_t pid = worker.load(); pid > 0)
            ::kill(pid, signal);
    }
}

WorkerPool::WorkerPool(const QStringList& arguments, int jobs, Tally& tally) : running_(jobs)
{
    for (int i = 0; i < jobs; ++i) {
        auto worker = std::make_unique<QProcess>();
        QProcess* process = worker.get();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(process, &QProcess::readyReadStandardOutput, process, [&tally, process, i] {
            while (process->canReadLine())
                tally.count(parseWorkerLine(process->readLine()), i);
        });
        QObject::connect(process, &QProcess::started, process, [process, i] {
            if (i < kMaxWorkers)
                runningWorkers[i] = pid_t(process->processId());
        });
        QObject::connect(process, &QProcess::finished, process,
                         [this, &tally, process, i, jobs](int code, QProcess::ExitStatus status) {
                             if (i < kMaxWorkers)
                                 runningWorkers[i] = 0;
                             while (process->canReadLine())
                                 tally.count(parseWorkerLine(process->readLine()), i);
                             if (status == QProcess::NormalExit && code == kWorkerNotSynced) {
                                 ++tally.bad; // it named the reason itself
                                 tally.workerDone(i);
                             } else if (status != QProcess::NormalExit || code != 0) {
                                 tally.workerEnded(
                                     i, QCoreApplication::translate("cli", "worker %1 of %2 ended early (%3)")
                                            .arg(i + 1)
                                            .arg(jobs)
                                            .arg(status == QProcess::NormalExit
                                                     ? QCoreApplication::translate("cli", "status %1").arg(code)
                                                     : QCoreApplication::translate("cli", "killed, or it crashed")));
                             } else {
                                 tally.workerDone(i);
                             }
                             ended();
                         });
        QObject::connect(
            process, &QProcess::errorOccurred, process, [this, &tally, process, i, jobs](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                tally.workerEnded(i, QCoreApplication::translate("cli", "worker %1 of %2 could not be started (%3)")
                                         .arg(i + 1)
                                         .arg(jobs)
                                         .arg(process->errorString()));
                ended();
            });
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("batch")} + arguments.mid(1) +
                           QStringList{QStringLiteral("--worker"), QStringLiteral("%1/%2").arg(i).arg(jobs)});
        workers_.push_back(std::move(worker));
    }
}

WorkerPool::~WorkerPool() = default;

void WorkerPool::ended()
{
    if (--running_ == 0)
        loop_.quit();
}

void WorkerPool::pump()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WorkerPool::wait()
{
    if (running_ > 0)
        loop_.exec();
}

void runWorkers(const QStringList& arguments, int jobs, Tally& tally)
{
    WorkerPool pool(arguments, jobs, tally);
    pool.wait();
}

WorkerShare readWorkerShare(const QString& text)
{
    return {text.section(QLatin1Char('/'), 0, 0).toInt(), std::max(1, text.section(QLatin1Char('/'), 1, 1).toInt())};
}
