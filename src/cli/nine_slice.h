#pragma once
// Stretch margins of button pictures: how far in from each edge a picture must
// stay unstretched so that its corners and border keep their shape when a
// nine-patch widget draws it at another size.

#include "render/button_render.h"
#include "style/engine/model.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

enum class SliceSource { ImageMargins, BorderAndRadius };

struct NineSlice {
    QMargins margins; // in pixels of the button, at scale 1
    SliceSource source = SliceSource::BorderAndRadius;
    QString stretchFault; // why a stretched picture is not what the style draws at that size; empty: it is
};

// The margins of one look of a button of that size: the image's own nine-slice
// margins as the painter fits them, else what the border, its corner radius and
// the bevel lines inside it take.
NineSlice nineSliceOf(const she::StyleModel& model, ButtonLook look, const QSize& size);
// Margins that hold for every one of the looks (a sprite's frames share them).
NineSlice nineSliceOf(const she::StyleModel& model, const std::vector<ButtonLook>& looks, const QSize& size);
// In device pixels of a picture drawn at that scale: rounded outwards, and
// never more than the picture has.
QMargins scaledMargins(const QMargins& margins, qreal scale, const QSize& size);
// The margins with pad pixels more on each side, for widgets that filter the
// picture and so blend the pixels on either side of a cut; a middle still stays.
QMargins paddedMargins(const QMargins& margins, int pad, const QSize& size);

// What a widget that draws its own text over the picture needs to match the
// style's caption in one look.
struct CaptionLook {
    ButtonLook look = ButtonLook::Normal;
    QColor colour;
    QPoint offset;    // how far the style moves the caption in this look
    QMargins padding; // the room the caption keeps from each edge, at scale 1
};
struct Caption {
    QString face; // the family the font resolves to on this system
    int size = 0; // in pixels
    int weight = 400;
    std::vector<CaptionLook> looks;
};
Caption captionOf(const she::StyleModel& model, const std::vector<ButtonLook>& looks, const QSize& size,
                  const QFont& font);

struct SlicedPicture {
    qreal scale = 1;
    QString file;      // the picture's file name, beside the description
    QSize sheet;       // the whole picture, in its own pixels
    int frameStep = 0; // of a sprite: from one frame's top to the next one's
};
// The JSON description that goes beside a picture: its looks, size, where the
// margins come from, whether it stretches cleanly, per scale the picture with
// its margins, and per look the caption.
QByteArray nineSliceJson(const NineSlice& slice, const std::vector<ButtonLook>& looks, const QSize& size,
                         const std::vector<SlicedPicture>& pictures, const Caption& caption);
