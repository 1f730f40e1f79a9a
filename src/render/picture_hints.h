#pragma once
// What a picture of a button tells the style that draws it beyond a widget's
// options, and what it asks of it. Both sides read these names here: the
// render core sets them on the option's styleObject, the engine reads them.

#include <QStyle>

// Where a button's icon stands against its caption: "left" (a widget's own
// place, and what no property means), "right", "top", or "only" (the icon
// alone, the caption left out).
inline constexpr char kIconPositionProperty[] = "tavrinelIconPosition";
// A factor for the caption's face, below 1 to shrink a caption into its button.
inline constexpr char kCaptionScaleProperty[] = "tavrinelCaptionScale";

// Asked with a QStyleOptionButton (its text, icon and iconSize as drawn) and a
// QStyleHintReturnVariant holding the picture's QFont; the style answers with a
// QVariantMap: "caption", the smallest button the caption and icon fit in (the
// style's padding, border and what its looks cast outside the shape around
// them), "minimum", the style's least size for a button, "padded", whether
// the style gives the caption room of its own (else it has a sliver), and
// "face", the QFont it draws the caption in at its own size.
inline constexpr auto kCaptionNeedsHint = QStyle::StyleHint(QStyle::SH_CustomBase + 0x7461);
