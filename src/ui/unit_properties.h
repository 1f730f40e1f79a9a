#pragma once
// Properties common to every unit, limited as the handlers rely on, and the Qt
// font a font record stands for.

#include "platform/limits.h"
#include "ui/font_record.h"

#include <QFont>

class QWidget;

// Common properties, limited as the handlers rely on (kCoordinateLimit).
int unitLeft(const QWidget* unit);
int unitTop(const QWidget* unit);
int unitWidth(const QWidget* unit);
int unitHeight(const QWidget* unit);
void setUnitLeft(QWidget* unit, int left);
void setUnitTop(QWidget* unit, int top);
void setUnitWidth(QWidget* unit, int width);
void setUnitHeight(QWidget* unit, int height);
bool unitDisabled(const QWidget* unit);
void setUnitDisabled(QWidget* unit, bool disabled);
void setUnitFocus(QWidget* unit);

// The screen's logical dots per inch, which turn points into pixels.
int screenLogicalDpi();
// The Qt font that a font record stands for on this screen.
QFont fontFromRecord(const FontRecord& record);
