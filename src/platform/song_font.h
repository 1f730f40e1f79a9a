#pragma once
// The faces captions are drawn in: the song face of the window layout, and the
// sans face the command line's buttons wear unless a font is given.

#include <QFont>

// Makes the song face the application's font, with the faces that stand in
// where it is missing; needs the QApplication.
void installSongFont();
// The song face at a pixel height.
QFont songFont(int pixelHeight);

// Makes the command line's caption face the application's font, read from its
// files where they are installed; needs the QApplication.
void installCaptionFace();
// The command line's caption face at a pixel height.
QFont captionFace(int pixelHeight);
