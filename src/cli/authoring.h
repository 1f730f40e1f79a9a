#pragma once
// The commands for people who write styles: check, gallery and new-style, rows
// of the command table (cli/subcommands.h). Exit status: 0 done, 1 the work
// found faults, 2 a wrong invocation or (check) an unreadable input.

#include "platform/looks.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

int runCheck(const QStringList& arguments);
int runGallery(const QStringList& arguments);
int runNewStyle(const QStringList& arguments);

// The commented starter style that new-style writes, named.
QByteArray starterStyle(const QString& name);

// A row of the gallery: a style's name and the button's looks in it, over the
// sheet's grey.
struct GalleryRow {
    QString name;
    std::array<QImage, kLooks.size()> looks;
    QString path;
};
// Every style of the folder in list order; a file that is no style is left out
// and sets status to 1.
std::vector<GalleryRow> galleryRows(const QString& folder, const QString& caption, QSize size, int* status);
