#pragma once
// The style model: what a style file says, as plain values, and the looks it
// resolves to. No widgets here, so the parser and the resolution can be tested
// and fuzzed on their own.

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace she {

// The things a style paints. Each kind falls back on its parent kind where the
// file says nothing about it (see kindParent).
enum class Kind {
    Base,
    Window,
    Button,
    Combo,
    Edit,
    Groove,
    Handle,
    Check,
    Checked,
    Group,
    GroupTitle,
    Label,
    List,
    Selection,
    ScrollBar,
    ScrollHandle,
};
inline constexpr int kKindCount = 16;

// A toggle button that is on has the checked states; the button Enter presses
// in a dialog has the default one.
enum class LookState { Normal, Hover, Pressed, Disabled, Focus, Checked, CheckedHover, CheckedPressed, Default };
inline constexpr int kLookStateCount = 9;

const char* kindName(Kind kind);
const char* stateName(LookState state);
std::optional<Kind> kindFromName(const QString& name);
std::optional<LookState> stateFromName(const QString& name);
// The state whose look a kind shows in a state it has no section for: its
// normal look, except that checked looks like pressed and the checked hover and
// press like checked.
LookState stateFallback(LookState state);
// Whether the painter draws a kind in a state: the checked and default states
// are a push button's.
bool drawnIn(Kind kind, LookState state);
// The kind a kind inherits from when the file has no section for it; Base has none.
std::optional<Kind> kindParent(Kind kind);

struct Fill {
    enum class Type { None, Solid, Vertical, Horizontal, Angled };
    Type type = Type::None;
    // One stop for a solid fill; two or more, positions 0..1 ascending, for a gradient.
    std::vector<std::pair<double, QColor>> stops;
    // Of an angled gradient, in degrees clockwise from upward (180: top to bottom).
    double angle = 0;
    // The colour that stands for the fill where only one colour fits (palettes).
    QColor mainColour() const;
    friend bool operator==(const Fill&, const Fill&) = default;
};

// A shadow cast by the shape (or, inset, into it); lengths in logical pixels.
// The blur is the Gaussian's standard deviation twice over.
struct Shadow {
    bool inset = false;
    double x = 0;
    double y = 0;
    double blur = 0;
    double spread = 0;
    QColor colour;
    friend bool operator==(const Shadow&, const Shadow&) = default;
};
using Shadows = std::vector<Shadow>; // empty: none; the first is drawn on top

// Corner radii: top left, top right, bottom right, bottom left.
using Corners = std::array<double, 4>;

// A ring around the shape, outside it by an offset of its own.
struct Outline {
    double width = 0; // 0: none
    QColor colour;
    friend bool operator==(const Outline&, const Outline&) = default;
};

// The caption's face as a style names it.
struct FontFace {
    int weight = 400; // 100..900
    double pixelSize = 0;
    QStringList families; // the first the system has is used
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

enum class BorderStyle { Solid, Dashed, Dotted, None };

// What one section of a file says; every key is optional.
struct LookKeys {
    std::optional<Fill> fill;
    std::optional<QColor> border; // invalid: no border
    std::optional<int> borderWidth;
    std::optional<Corners> radius;
    std::optional<QColor> text;
    std::optional<QPoint> textOffset;
    std::optional<QColor> highlight; // invalid: no line
    std::optional<QColor> shadow;    // invalid: no line
    std::optional<QColor> mark;
    std::optional<QString> image; // empty: no image
    std::optional<QMargins> imageMargins;
    std::optional<Shadows> boxShadow;
    std::optional<Outline> outline;
    std::optional<double> outlineOffset;
    std::optional<FontFace> font;
    std::optional<double> letterSpacing;
    std::optional<Shadows> textShadow;
    std::optional<QString> textTransform;
    std::optional<QMarginsF> padding; // nothing: the room the caption always had
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> opacity;
    std::optional<QString> borderStyle;
    std::optional<QString> backgroundClip;
};

struct SectionName {
    Kind kind = Kind::Base;
    LookState state = LookState::Normal;
    // clang-tidy 14 takes the defaulted comparison's 0 for a null pointer.
    friend auto operator<=>(const SectionName&, const SectionName&) = default; // NOLINT(modernize-use-nullptr)
};

// "kind" or "kind:state", as a file names the section.
QString sectionText(SectionName name);

struct Section {
    LookKeys keys;
    std::optional<SectionName> inherits;
    int line = 0; // where the section begins, for messages
};

struct StyleModel {
    int version = 1;
    QString name;
    std::map<SectionName, Section> sections;
    std::map<QString, QImage> images;
};

// A look with every value settled: what the painter draws.
struct Look {
    Fill fill;
    QColor border;
    int borderWidth = 1;
    Corners radius{};
    QColor text;
    QPoint textOffset;
    QColor highlight;
    QColor shadow;
    QColor mark;
    QString image;
    QMargins imageMargins;
    Shadows boxShadow;
    Outline outline;
    double outlineOffset = 0;
    std::optional<FontFace> font;
    double letterSpacing = 0;
    Shadows textShadow;
    bool uppercase = false;
    std::optional<QMarginsF> padding;
    double minWidth = 0;
    double minHeight = 0;
    double opacity = 1;
    BorderStyle borderStyle = BorderStyle::Solid;
    bool fillUnderBorder = false; // background-clip: border-box
    friend bool operator==(const Look&, const Look&) = default;
};

// How far outside the shape a look paints (outer shadows and the outline), per
// side, in whole logical pixels: the shape is drawn this far inside its rectangle.
QMargins lookReach(const Look& look);
// The furthest any look of a kind reaches, side by side: where its shape lies,
// the same in all its looks.
QMargins kindReach(const StyleModel& model, Kind kind);
// The radii drawn in a shape of this size: scaled down together, as CSS does,
// where neighbouring corners would overlap.
Corners fittedRadii(const Corners& radius, const QSizeF& size);

// The keys of a section, each written down once: what it holds, which kinds
// draw with it, its range and its value when no section gives it. The parser
// reads values through this table, the resolution takes defaults from it and
// the checker judges keys by it; docs/style-format.md is tested against it.
enum class ValueType {
    Fill,         // a colour, a gradient or none
    ColourOrNone, // a colour or none
    Colour,
    Number,
    Offset,  // one or two numbers
    Margins, // one or four numbers
    ImageName,
    SectionName, // kind or kind:state
    Corners,     // one to four lengths
    Length,      // a length in pixels, "px" optional
    Fraction,    // a number from 0 to 1, or a percentage
    Box,         // one to four lengths, in CSS's order
    BoxShadow,   // none, or a comma list of [inset] X Y [BLUR [SPREAD]] COLOUR
    TextShadow,  // none, or a comma list of X Y [BLUR] COLOUR
    Outline,     // none, or WIDTH [solid] COLOUR
    Font,        // [weight] SIZEpx FAMILY[, FAMILY...]
    Choice,      // one of the row's words
};
using KindSet = quint32; // bit k: Kind(k) draws with the key
inline constexpr KindSet kindBit(Kind kind)
{
    return KindSet(1) << static_cast<int>(kind);
}
inline constexpr KindSet kAllKinds = (KindSet(1) << kKindCount) - 1;

// Where a key's value is kept in a section's keys; inherits has no place there.
using KeyField = std::variant<
    std::monostate, std::optional<Fill> LookKeys::*, std::optional<QColor> LookKeys::*, std::optional<int> LookKeys::*,
    std::optional<QPoint> LookKeys::*, std::optional<QString> LookKeys::*, std::optional<QMargins> LookKeys::*,
    std::optional<Corners> LookKeys::*, std::optional<double> LookKeys::*, std::optional<QMarginsF> LookKeys::*,
    std::optional<Shadows> LookKeys::*, std::optional<Outline> LookKeys::*, std::optional<FontFace> LookKeys::*>;

struct KeyRow {
    const char* name;
    ValueType type;
    int low = 0; // the range of each number; values outside are held at the nearer end
    int high = 0;
    const char* fallback; // the value when no section gives one, as written in a file; null: worked out
    KindSet kinds;
    KeyField field;
    const char* choices = nullptr; // of a Choice, separated by "|"
};

const std::vector<KeyRow>& styleKeys();
const KeyRow* findKey(const QString& name);
// The keys' values where no section gives them: the table's fallbacks, read by
// the parser as a file's values are.
const LookKeys& defaultKeys();

// Limits that keep a hostile file from costing more than a style is worth.
inline constexpr qsizetype kMaxFileSize = qsizetype(1024) * 1024;
inline constexpr qsizetype kMaxImageBytes = qsizetype(256) * 1024; // of one embedded PNG, decoded from base64
inline constexpr int kMaxImageSide = 1024;
inline constexpr int kMaxImages = 64;
inline constexpr qint64 kMaxTotalPixels = qint64(4) * 1024 * 1024; // of all images together, decoded
inline constexpr int kMaxInheritance = 12; // sections and kinds passed through while resolving one look
inline constexpr int kMaxStops = 16;
inline constexpr int kMaxBorderWidth = 32;
inline constexpr int kMaxRadius = 4096; // drawn at most half the smaller side
inline constexpr int kMaxLength = 256;  // of shadows, outlines, padding, letter spacing
inline constexpr int kMaxSize = 4096;   // of min-width and min-height
inline constexpr int kMaxShadows = 8;
inline constexpr int kMaxFontSize = 256;
inline constexpr int kMaxTextOffset = 4;
inline constexpr int kMaxImageMargin = 256;

// The width of the ring inside its shape that shows the keyboard's focus on a
// button whose style gives no focus look, and of the ring inside the border of
// a default button whose style gives it no look of its own.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kDefaultRingWidth = 1;

// The sections a look of kind and state is drawn from, nearest first; empty
// optional when the chain is deeper than kMaxInheritance (or loops).
std::optional<std::vector<SectionName>> inheritanceChain(const StyleModel& model, Kind kind, LookState state);

// Whether some section on the way to a kind's look in a state is one of that
// state: the style gives the look itself rather than leaving it to a fallback.
bool givesState(const StyleModel& model, Kind kind, LookState state);

// The settled look; the chain is known to be within the limit after parsing.
Look resolveLook(const StyleModel& model, Kind kind, LookState state);

// The sections the walk to a look passed through, nearest first, up to where it
// gave up when inheritanceChain refuses the look (the whole chain otherwise).
std::vector<SectionName> walkedSections(const StyleModel& model, Kind kind, LookState state);

// WCAG contrast ratio of two opaque colours, 1..21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace she
