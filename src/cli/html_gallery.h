#pragma once
// The gallery as a web page: every style's example button as a live button of
// a sprite style sheet, one row per style.

#include "cli/authoring.h"
#include "cli/button_job.h"

#include <QString>
#include <vector>

struct GalleryStyle {
    QString name; // the row's heading
    QString path;
};

// Writes FOLDER/index.html, FOLDER/gallery.css and each style's sprite at
// scales 1 and 2, drawn with the button's caption, size and font. A style the
// engine refuses is reported and left out; gives how many were. Throws
// UsageError, before writing anything, when a file cannot be written or no
// style can be drawn, and WorkError when a write fails.
int writeHtmlGallery(const QString& folder, const std::vector<GalleryStyle>& styles, ButtonJob button);

// tavrinel gallery --html DIR: the page of the gallery's rows, in the window's
// caption font. Reports its problems; gives 0, 1 when a style or a file
// failed, or 2 when nothing was written for a wrong invocation.
int galleryPage(const QString& folder, const std::vector<GalleryRow>& rows, const QString& caption, QSize size,
                bool force);
