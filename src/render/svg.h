#pragma once
// A button look as an SVG document: the style's fills, borders, radii and the
// caption drawn as vector shapes and text, its images embedded as PNG.

#include "render/button_render.h"

#include <QByteArray>

// How captions are written: as text in the face that drew them, centred on
// their line, or as the outlines of their glyphs, which look the same where
// the face is not installed.
enum class SvgCaptions { Text, Paths };

// Empty when the size is empty. The document measures the button's size in
// pixels; the picture's scale does not enter, and an opaque background is
// drawn under the button.
QByteArray renderButtonSvg(const ButtonPicture& picture, SvgCaptions captions = SvgCaptions::Text);
