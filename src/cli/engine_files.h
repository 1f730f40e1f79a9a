#pragma once
// Files that other engines load as they are, beside a button's pictures: a Qt
// style sheet for QPushButton and a Godot theme. Pure text builders over values.

#include "cli/nine_slice.h"

#include <QString>
#include <vector>

// One look of the button as an engine file sees it.
struct EngineLook {
    ButtonLook look = ButtonLook::Normal;
    std::vector<QString> pictures; // per scale, relative to the engine file's folder
    int frame = 0;                 // the frame's place in a sprite: 0 for a picture of its own
};

struct EngineButton {
    QSize size;       // of one look, in pixels at scale 1
    QSize step;       // of a sprite: from one frame to the next at scale 1; empty: size
    QMargins margins; // the stretch margins at scale 1
    std::vector<qreal> scales;
    std::vector<EngineLook> looks; // in the order of the table of looks
    Caption caption;
    QString fontFile; // the caption's face as a file, relative to the engine file's folder; empty: none
};

// A style sheet for QPushButton with the pictures of that scale (one of the
// button's scales): each look's border-image cut at the margins, drawn over a
// border as wide as the margins at scale 1, and its caption's colour and room.
QString qtStyleSheet(const EngineButton& button, qreal scale);
// A Godot 3 theme: a StyleBoxTexture per state of Button with the margins, the
// caption's colour per state and its face at its size (a DynamicFont over the
// font file); the pictures of the smallest scale.
QString godotTheme(const EngineButton& button);
