#pragma once
// The render core: a push button as a style draws it, with no widget on screen.
// The window's capture and the command line both draw through it, so the same
// style, caption, font and size give the same pixels in both.

#include "platform/limits.h"
#include "platform/looks.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class ButtonIcon;

class QPainter;
class QStyle;

// Where an icon stands against the caption; Only leaves the caption out.
enum class IconPosition { Left, Right, Top, Only };

struct ButtonPicture {
    const QStyle* style = nullptr; // nullptr: the application's style
    QString caption;               // as typed; lines are broken to fit the width as the window's button breaks them
    QFont font;
    QSize size; // in logical pixels
    ButtonLook look = ButtonLook::Normal;
    qreal scale = 1;                        // device pixels per logical pixel
    std::optional<QColor> background;       // nothing: transparent where the style paints nothing
    bool styleFace = false;                 // the caption in the style's own face (its `font`) where it names one
    std::shared_ptr<const ButtonIcon> icon; // none: the caption alone
    int iconSize = 16;                      // the side of the square the icon fills, in logical pixels
    IconPosition iconPosition = IconPosition::Left;
    qreal captionScale = 1;        // below 1: the caption's face made smaller by that factor
    bool wrap = true;              // the caption broken into lines that fit the width; else as typed
    int wrapWidth = 0;             // the lines broken as a button this wide breaks them; 0: the picture's width
    std::optional<QFont> wrapFace; // the face lines are measured in; nothing: font, as the window measures
};

// What a picture's caption and icon need of its size in its look, as the style says.
struct CaptionNeeds {
    QSize fits;          // the smallest button the caption and icon fit in, with the style's room around them
    QSize minimum;       // the style's least size for a button; empty where it gives none
    bool padded = false; // the style gives the caption room of its own (padding)
    QFont face;          // what the style draws the caption in
};
CaptionNeeds captionNeeds(const ButtonPicture& picture);

// Draws the button over whatever the painter's device already holds, at (0, 0).
void paintButton(QPainter* painter, const ButtonPicture& picture);
// The button alone: size × scale device pixels, RGB32 over an opaque background,
// ARGB32 premultiplied otherwise; null when the size is empty, the image would
// exceed kMaxImageBytes or cannot be had.
QImage renderButton(const ButtonPicture& picture);
