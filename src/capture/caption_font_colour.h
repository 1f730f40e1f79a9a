#pragma once
#include <QColor>
#include <QPoint>

struct Units;

void OnCaptionTextChanged(Units& units);
void OnChooseFont(Units& units);
void OnReadWindowColour(Units& units, int x, int y, int keys);

// The colour of the screen pixel at a point of the virtual desktop, read as that
// one pixel; white where it cannot be read.
QColor screenPixel(QPoint at);
