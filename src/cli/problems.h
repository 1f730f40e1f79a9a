#pragma once
// How the command line reports: silent on success, one line per problem on
// standard error as "tavrinel: what: why", and an exit status that says which.

#include <QString>

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFaults = 1; // the work found faults: a bad row, a failed write
inline constexpr int kExitUsage = 2;  // a wrong invocation; nothing was written

// A wrong invocation: the argument or file at fault and what is wrong with it.
struct UsageError {
    QString what;
    QString why;
};

// Work that could not be done (a file not written), reported without ending the command.
struct WorkError {
    QString what;
    QString why;
};

// The text with its control characters written out (a line break as \n), so
// that a name holding one keeps a problem on its line.
QString oneLine(const QString& text);
void printProblem(const QString& what, const QString& why);
void printLine(const QString& line); // on standard output
