#pragma once
// The styles of the command line: a file given by path or by name from the
// style folder, checked and read by the style engine once, and kept for the
// rest of the command so that rows in many styles need not read them again.

#include <QString>
#include <vector>

class QStyle;

struct StyleEntry {
    QString name; // the file name without its extension; the built-in style's 052.jpg is "Tavrinel"
    QString path;
};

QString styleFolderPath();
// The files of the style folder, in the style list's order.
std::vector<StyleEntry> listStyles();

// The style for a --style argument: a path, or a name from the style folder with
// or without its extension; empty is the built-in style. Throws UsageError
// naming `what` with the reason (the engine's own for a damaged file).
const QStyle* loadStyle(const QString& argument, const QString& what);
// The file a style of loadStyle was read from; empty for any other style.
QString loadedStylePath(const QStyle* style);
// Ends every style loaded; before the application ends.
void releaseStyles();
