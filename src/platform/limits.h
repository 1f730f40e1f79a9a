#pragma once
// The program's limits and defaults, written once: the window, the command line
// and the render core read them here.

#include <QtGlobal>

// The example button as the window starts and as the command line draws it
// when no option says otherwise. The window description writes the same caption
// and size into its table of units, where its translations are found.
inline constexpr int kDefaultButtonWidth = 130;
inline constexpr int kDefaultButtonHeight = 35;
inline constexpr char kDefaultCaption[] = "示例按钮"; // UTF-8

// The command line's caption face where nothing else names one: a sans face
// that draws Latin and CJK alike (Debian's fonts-noto-cjk), read from these
// files so the face does not hang on what the font configuration would pick.
inline constexpr char kCaptionFaceFamily[] = "Noto Sans CJK SC";
inline constexpr const char* kCaptionFaceFiles[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                                    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
inline constexpr int kCaptionFacePixels = 12;

// The built-in style: its file name in the style folder and its resource.
inline constexpr char kBuiltinStyleName[] = "052.jpg";
inline constexpr char kBuiltinStyleResource[] = ":/builtin/052.jpg";

// A button's side on the command line (render, batch and gallery), in pixels.
inline constexpr int kMaxButtonSide = 4096;

// Window units: sizes stay within 0..32627 and positions within -32627..32627.
// The layout's coordinates were 16-bit values with room left for a frame, and
// the geometry handlers depend on reading back exactly these clamped values.
inline constexpr int kCoordinateLimit = 32627;

// Any one picture, bitmap file image or sheet: larger ones are refused, so
// that an absurd size cannot exhaust memory.
inline constexpr qint64 kMaxImageBytes = qint64(256) << 20;
