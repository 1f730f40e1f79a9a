#pragma once
// The font files a caption is drawn from, as the system's font configuration
// picks them: the face of the font, and for characters it lacks the first face
// that has them. Build tools and the batch's manifest depend on these files.

#include <QFont>
#include <QString>
#include <QStringList>

// The files, first the font's own face; empty when the font configuration
// cannot be read. Looks are kept for the rest of the process.
QStringList fontFiles(const QFont& font, const QString& text);

// Makes the faces of a font file known to this process, whether or not the
// font configuration lists it; the families it holds, empty when it cannot be read.
QStringList addFontFile(const QString& path);
