#include "cli/batch_tally.h"

#include "cli/problems.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kNoMore = std::numeric_limits<qint64>::max();
constexpr qint64 kFirstRow = 2; // the header is row 1
constexpr int kRowsNamed = 5;
} // namespace

void Tally::share(int workers, qint64 lastRow)
{
    workers_ = std::max(1, workers);
    lastRow_ = lastRow;
    next_.clear();
    for (int worker = 0; worker < workers_; ++worker)
        next_.push_back(kFirstRow + worker);
}

void Tally::count(const RowResult& result, int worker)
{
    if (result.row == 0) {
        fault(result.problem.section(QStringLiteral(": "), 0, 0), result.problem.section(QStringLiteral(": "), 1));
        return;
    }
    if (std::size_t(worker) < next_.size())
        next_[std::size_t(worker)] = std::max(next_[std::size_t(worker)], result.row + workers_);
    if (result.skipped) {
        release();
        return;
    }
    files += result.files;
    if (result.problem.isEmpty()) {
        ++buttons;
    } else {
        ++bad;
        held_.emplace(result.row, std::pair{QCoreApplication::translate("cli", "%1: row %2").arg(path_).arg(result.row),
                                            result.problem});
    }
    progress_.step();
    release();
    if (onRow)
        onRow(result);
}

void Tally::workerEnded(int worker, const QString& why)
{
    ++bad;
    qint64 first = std::size_t(worker) < next_.size() ? next_[std::size_t(worker)] : kNoMore;
    // The row being drawn when the worker ended may have its files already.
    if (first <= lastRow_ && wasWritten) {
        if (const std::optional<int> written = wasWritten(first)) {
            ++buttons;
            files += *written;
            progress_.step();
            first += workers_;
        }
    }
    QString rows;
    if (first > lastRow_) {
        rows = QCoreApplication::translate("cli", "no rows were left to draw");
    } else {
        QStringList named;
        qint64 left = 0;
        for (qint64 row = first; row <= lastRow_; row += workers_, ++left) {
            if (left < kRowsNamed)
                named << QString::number(row);
        }
        rows = left <= kRowsNamed
                   ? QCoreApplication::translate("cli", "rows %1 were not drawn", nullptr, int(left))
                         .arg(named.join(QStringLiteral(", ")))
                   : QCoreApplication::translate("cli", "rows %1 and on to %2 in steps of %3 (%4 rows) were "
                                                        "not drawn")
                         .arg(named.join(QStringLiteral(", ")))
                         .arg(first + (left - 1) * workers_)
                         .arg(workers_)
                         .arg(left);
    }
    held_.emplace(std::min(first, lastRow_ + 1), std::pair{path_, why + QStringLiteral("; ") + rows});
    if (std::size_t(worker) < next_.size())
        next_[std::size_t(worker)] = kNoMore;
    release();
}

void Tally::workerDone(int worker)
{
    if (std::size_t(worker) < next_.size())
        next_[std::size_t(worker)] = kNoMore;
    release();
}

void Tally::fault(const QString& what, const QString& why)
{
    ++bad;
    print(what, why);
}

void Tally::finish()
{
    std::fill(next_.begin(), next_.end(), kNoMore);
    release();
    progress_.close();
}

void Tally::print(const QString& what, const QString& why)
{
    progress_.clear();
    printProblem(what, why);
    progress_.redraw();
}

void Tally::release()
{
    const qint64 reported = next_.empty() ? kNoMore : *std::min_element(next_.begin(), next_.end());
    while (!held_.empty() && held_.begin()->first < reported) {
        const auto [what, why] = held_.begin()->second;
        held_.erase(held_.begin());
        print(what, why);
    }
}
