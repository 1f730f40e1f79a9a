#pragma once
// Stretch margins of button pictures: how far in from each edge a picture must
// stay unstretched so that its corners and border keep their shape when a
// nine-patch widget draws it at another size.

#include "render/button_render.h"
#include "style/engine/model.h"

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QString>
#include <vector>

enum class SliceSource { ImageMargins, BorderAndRadius };

struct NineSlice {
    QMargins margins; // in pixels of the button, at scale 1
    SliceSource source = SliceSource::BorderAndRadius;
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

struct SlicedPicture {
    qreal scale = 1;
    QString file; // the picture's file name, beside the description
};
// The JSON description that goes beside a picture: its looks, size, where the
// margins come from, and per scale the picture with its margins.
QByteArray nineSliceJson(const NineSlice& slice, const std::vector<ButtonLook>& looks, const QSize& size,
                         const std::vector<SlicedPicture>& pictures);
