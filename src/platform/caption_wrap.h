#pragma once
// How a button's caption breaks into lines, the same on the window's button
// and in every picture drawn of it.

#include <QFont>
#include <QString>

// The caption broken into lines that fit a button of that width: at a blank
// where there is one, else between any two characters (Chinese has no blanks).
QString wrapCaption(const QString& caption, const QFont& font, int width);
