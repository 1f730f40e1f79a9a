#pragma once
// How many workers a batch starts when --jobs is not given.

#include <QtGlobal>

// For `rows` rows to draw on a machine of `cores` cores, `busy` of them busy
// with other work: one worker a free core, yet a few on a busy machine (the
// workers wait on the output folder and the disk as much as they compute),
// never more than the cores, and no more than the rows call for (a worker's
// start costs about as much as drawing a few dozen rows).
int defaultJobCount(qint64 rows, int cores, int busy);

// The cores busy with other work now: the tasks ready to run besides this
// process, or the load average if that is lower.
int busyCores();
