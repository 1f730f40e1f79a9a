#pragma once
#include <QColor>
#include <QPoint>

struct Units;

// Shows the colour of the screen pixel under the pointer in the R, G and B boxes.
void OnReadWindowColour(Units& units, int x, int y, int keys);

// The colour of the screen pixel at a point of the virtual desktop, read as that
// one pixel; white where it cannot be read.
QColor screenPixel(QPoint at);
