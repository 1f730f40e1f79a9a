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

// One face of a font file: a collection holds several, one at each index.
struct FontFileFace {
    QString file;
    int index = 0;
};
// The face the font configuration draws the font's own characters from; an
// empty file when it cannot be read.
FontFileFace primaryFace(const QFont& font);
// The face as a font file of its own, as programs that read one face a file
// take it: the file itself where it holds that one face, else the face's tables
// out of the collection. Empty when the file cannot be read or is no font.
QByteArray standaloneFace(const FontFileFace& face);
// The extension of that file: "otf" for a face of PostScript outlines, "ttf"
// for one of TrueType outlines; empty when the file is no font of either.
QString standaloneSuffix(const FontFileFace& face);
