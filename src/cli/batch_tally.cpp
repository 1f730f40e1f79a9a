#include "cli/batch_tally.h"

#include "cli/problems.h"

#include <QCoreApplication>

void Tally::count(const RowResult& result)
{
    if (result.row == 0) {
        fault(result.problem.section(QStringLiteral(": "), 0, 0), result.problem.section(QStringLiteral(": "), 1));
        return;
    }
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
