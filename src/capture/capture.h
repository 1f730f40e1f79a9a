#pragma once
#include "platform/looks.h"

#include <QByteArray>
#include <QImage>
#include <array>

class Button;
class QWidget;
struct Units;

// Photographs the example button in its four looks into the four picture boxes,
// after a wait that lets pending repaints and other handlers run.
void CaptureStates(Units& units);
void OnRecapture(Units& units);
// The example button's size, caption or font changed: the pictures are marked as
// out of date, and "生成图片" shown as the button to press, for as long as they
// show another button than the example (the next capture makes them current).
void OnExampleButtonChanged(Units& units);

// The capture without its wait: each look and its snapshot, with no event
// dispatched in between.
void takeStatePictures(Units& units);
// The button driven through its looks in capture order, a picture of each over
// its container's surface; it is left enabled. A null image where no picture of
// its size can be taken.
std::array<QImage, kBasicLookCount> photographLooks(Button* button);
// The widget as it paints itself, one picture pixel per logical pixel whatever
// the screen's scale; null when it cannot be taken.
QImage snapshotImage(QWidget* window);
// The same snapshot as a state picture; empty when it cannot be taken.
QByteArray snapshotWindow(QWidget* window);
// A look of the button drawn by the render core over its container's surface,
// as a state picture; empty when it cannot be taken.
QByteArray snapshotButton(Button* button, ButtonLook look);
// The button of the last capture in a look, transparent where the style paints
// nothing; null before the first capture.
QImage capturedButton(ButtonLook look);
