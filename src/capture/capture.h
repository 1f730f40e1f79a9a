#pragma once
#include <QByteArray>

class QWidget;
struct Units;

// Photographs the example button in its four looks into the four picture boxes,
// after a wait that lets pending repaints and other handlers run.
void CaptureStates(Units& units);
void OnRecapture(Units& units);

// The capture without its wait: each look and its snapshot, with no event
// dispatched in between.
void takeStatePictures(Units& units);
// The widget as it paints itself, one picture pixel per logical pixel whatever
// the screen's scale, as a state picture; empty when it cannot be taken.
QByteArray snapshotWindow(QWidget* window);
