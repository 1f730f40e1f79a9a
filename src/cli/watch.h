#pragma once
// batch --watch: a pass over the table with --update, then a wait for one of
// the files it read to change, again and again until Ctrl+C (SIGINT) or
// SIGTERM. Each pass is a process of its own ("batch ... --watch-pass FILE"),
// so that nothing read by one pass (a style, its pictures) is kept for the next;
// it tells the files it read in FILE. A stop ends the pass after the rows
// being drawn, with the manifest written.

#include <QString>
#include <QStringList>

// `arguments` are the batch's own; gives 0 when stopped by a signal, as asked.
int watchBatch(const QStringList& arguments, const QString& table);

// The files a pass read, for the watch: written by the pass, read by the watch.
QByteArray readListText(const QStringList& files);
QStringList readListFiles(const QByteArray& text);

// From here on SIGINT and SIGTERM ask the command to stop rather than end it;
// a second one ends it.
void catchStop();
bool stopAsked();
