#pragma once
// Waiting while the window stays responsive.

// Waits for the given time while dispatching every event, so that handlers can
// run meanwhile. Returns false when the application began to quit before the time
// was up (the wait is then cut short): the caller's widgets may be going away.
bool delayDispatching(int milliseconds);
