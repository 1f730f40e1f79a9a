#include "cli/batch_tally.h"

#include "cli/problems.h"

#include <QCoreApplication>

void Tally::count(const RowResult& result)
{
    files += result.files;
    if (result.problem.isEmpty()) {
        ++buttons;
    } else {
        ++bad;
        progress_.clear();
        printProblem(QCoreApplication::translate("cli", "%1: row %2").arg(path_).arg(result.row), result.problem);
        progress_.redraw();
    }
    progress_.step();
    if (onRow)
        onRow(result);
}

void Tally::fault(const QString& what, const QString& why)
{
    ++bad;
    progress_.clear();
    printProblem(what, why);
    progress_.redraw();
}
