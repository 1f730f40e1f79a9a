#pragma once
// Where the style list's folder lies. A program folder with a writable yangshi/
// beside the program keeps its styles there. An installed program (the styles
// shipped read-only in PREFIX/share/tavrinel/yangshi) or a read-only program
// folder uses the user's own folder, $XDG_DATA_HOME/tavrinel/yangshi, filled
// with the shipped styles.

#include <QString>

struct StyleFolders {
    QString folder;  // listed by the style list; the built-in style is written here
    QString shipped; // the shipped styles to fill it from; empty when folder holds them itself
    QString record;  // what was last copied from shipped, to tell the user's edits from it
};

StyleFolders locateStyleFolders();
// Whether the style folder is the program folder's own yangshi/.
bool programFolderIsTheUsers();

// Copies into folders.folder every shipped style that is missing there, and a
// shipped style that changed over a copy the user left as it was; a file the
// user changed is kept. The built-in style is not copied: start-up writes it.
void refreshUserStyles(const StyleFolders& folders);

// The style folder for a command that reads or adds styles: the user's own is
// filled as the window's start fills it (once a process); while it cannot be
// made, the shipped styles are read where they lie.
QString preparedStyleFolder();
