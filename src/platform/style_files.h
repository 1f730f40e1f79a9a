#pragma once
// The one listing of a style folder, read by the window's style list, by
// `tavrinel styles` and --style NAME, and by the gallery, so that they cannot
// disagree about what a folder holds.

#include <QString>
#include <QStringList>
#include <vector>

struct FolderEntry {
    QString name; // the file name, without the folder
    QString path;
    // A regular file, or a link to one: all that can be a style. FIFOs, devices,
    // sockets and links to them or to nothing are entries of the folder, but no
    // style file.
    bool regular = false;
};

// Every entry of the folder but folders and hidden files (a leading dot), in
// the style list's order: names collated without regard to case. Whether a
// file can be read decides nothing here: the style list shows it all the same,
// and opening it tells why it cannot be read.
std::vector<FolderEntry> folderEntries(const QString& folder);

// The names the style list shows: the regular entries of folderEntries.
QStringList styleFileNames(const QString& folder);
