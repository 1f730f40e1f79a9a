#pragma once
// The song face of the window layout, which the buttons the command line draws
// wear too.

#include <QFont>

// Makes the song face the application's font, with the faces that stand in
// where it is missing; needs the QApplication.
void installSongFont();
// The song face at a pixel height.
QFont songFont(int pixelHeight);
