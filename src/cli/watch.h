#pragma once
// batch --watch: a pass over the table, then a wait for one of the files it
// read to change, again and again until Ctrl+C (SIGINT) or SIGTERM, which end
// it after the rows being drawn, with the manifest written.

#include <QStringList>
#include <functional>

// A pass gives its exit status and the files it read.
using WatchPass = std::function<int(QStringList* read)>;

// Gives 0 when stopped by a signal, as asked.
int watchBatch(const WatchPass& pass);

// From here on SIGINT and SIGTERM ask the command to stop rather than end it.
void catchStop();
bool stopAsked();
