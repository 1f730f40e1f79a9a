#pragma once
// The style sheet and demonstration page that go with sprite files: one class
// per button, whose background shifts to the look's place in the sprite for
// :hover, :active and the disabled forms. Pure text builders over values.

#include "render/button_render.h"

#include <QSize>
#include <QString>
#include <vector>

struct SpriteImage {
    qreal scale = 1;
    QString url; // relative to the file that refers to it, already percent-encoded
};

struct SpriteButton {
    QString className; // without the dot
    QString caption;
    QSize size;                      // of one look, in CSS pixels
    std::vector<ButtonLook> looks;   // as stacked in the sprite, top to bottom
    std::vector<SpriteImage> images; // one per scale, ascending
    QSize step;                      // from one frame to the next (see spriteFrameStep); empty: size
};

// The room of one frame of a sprite, in CSS pixels: the frame's size, made a
// pixel or so larger where a scale of the set would otherwise start a frame, or
// end the sheet, inside a device pixel, which makes the browser resample the
// whole picture. The frame is drawn at the room's top left.
QSize spriteFrameStep(const QSize& size, const std::vector<qreal>& scales);

// The class for a picture file: "btn-" and its base name (without a "@2x" scale
// mark), lower-case ASCII letters and digits kept, any other ASCII run made one
// hyphen, every other character "u" and its code point in hex.
QString spriteClassName(const QString& outputPath);
// The URL of a file as seen from a folder, for url() and href.
QString relativeUrl(const QString& fromFolder, const QString& toFile);

QString spriteStyleSheet(const std::vector<SpriteButton>& buttons);

// A demonstration page: each button of the sheet as a <button> with the class
// name as its id, beside it the same button disabled, then as a link in a line
// of text; in rows, each under its heading (none for an empty one).
struct DemoRow {
    QString heading;
    std::vector<SpriteButton> buttons;
};
QString spriteDemoPage(const std::vector<DemoRow>& rows, const QString& styleSheetUrl, const QString& title);
