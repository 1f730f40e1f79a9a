#pragma once
// The painter: a Qt style that draws every kind of the style model over Fusion,
// which supplies the geometry and whatever the model has no kind for.
//
// Each element the model has a kind for is drawn by one routine of its own
// (the draw_*.cpp files); the draw functions look the routine up, keep the
// painter's state around it, and leave to Fusion whatever no routine takes.

#include "style/engine/model.h"
#include "style/engine/tracker.h"

#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>
#include <QVariantMap>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace she {

struct ShadowLayer;

class SheStyle : public QProxyStyle {
public:
    explicit SheStyle(StyleModel model);
    ~SheStyle() override;
    SheStyle(const SheStyle&) = delete;
    SheStyle& operator=(const SheStyle&) = delete;

    const Look& look(Kind kind, LookState state) const;
    // Whether buttons without a font of their own take the style's caption face
    // (in other programs); otherwise only a caption marked "tavrinelStyleFont" does.
    void setWearsFaces(bool wears) { wearsFaces_ = wears; }
    // The application palette the style gives, and the one of item views.
    QPalette standardPalette() const override;
    QPalette itemViewPalette() const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    // A style that goes takes its pictures out of the process-wide cache.
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    // Answers what a picture of a button asks (render/picture_hints.h) beside Fusion's hints.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* data = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A routine draws one element and says whether it did; one that is handed
    // an option it cannot use leaves the element to Fusion.
    using Routine = bool (SheStyle::*)(const QStyleOption*, QPainter*, const QWidget*) const;
    using ComplexRoutine = bool (SheStyle::*)(const QStyleOptionComplex*, QPainter*, const QWidget*) const;
    static Routine primitiveRoutine(PrimitiveElement element);
    static Routine controlRoutine(ControlElement element);
    static ComplexRoutine complexRoutine(ComplexControl control);

    // draw_buttons.cpp
    bool drawButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawToolButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawFadedPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget, qreal opacity) const;
    bool drawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawPushButtonText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawToolButtonText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawToolBoxText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawFocusRect(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // draw_fields.cpp
    bool drawLineEditPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawLineEditFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawMenuFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawMenuPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawTabFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawTabClose(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawProgressGroove(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawProgressChunk(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawProgressText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // Where a bar's chunk lies inside its contents and the colour it shows;
    // nothing for a bar that only shows it is busy.
    struct ProgressChunk {
        QRect rect;
        QColor colour;
        bool selectionLook; // drawn with the selection look, else filled with colour
    };
    std::optional<ProgressChunk> progressChunk(const QStyleOptionProgressBar* bar, const QRect& contents) const;
    bool drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawFrameLine(QPainter* painter, const QRect& rect) const;
    bool drawItemPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawComboBoxText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // draw_ranges.cpp
    bool drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    bool drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // draw_group.cpp
    bool drawGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;

    LookState buttonState(const QStyleOption* option, const QWidget* widget) const;
    // Draws a look into a rectangle, through the pixmap cache (look.cpp).
    void paintLook(QPainter* painter, const QRect& rect, Kind kind, LookState state) const;
    // The shape lies reach inside rect; what it casts and its outline fill the rest.
    void drawLook(QPainter* painter, const QRect& rect, const Look& look, const QMargins& reach = {}) const;
    // One shadow of a shape at box with corners shapeRadius; radius: the corners of what it casts.
    void drawShadow(QPainter* painter, const QRect& rect, const Corners& shapeRadius, const Shadow& shadow,
                    const Corners& radius, const QRectF& box) const;
    // The name a shadow's layer is kept under among this style's pictures.
    QString shadowKey(const ShadowLayer& layer) const;
    // Puts a picture in the pixmap cache under one of this style's keys, which are
    // dropped with the style.
    void keep(const QString& key, const QPixmap& picture) const;
    void drawBevelLine(QPainter* painter, const QPainterPath& inside, const QRectF& lines, const QColor& colour,
                       bool upperLeft) const;
    // Where the shape of a kind lies in a rectangle it is drawn into.
    QRect shapeOf(Kind kind, const QRect& rect) const;
    // How far inside a rectangle the shape of a kind lies: its looks' reach, cut where the rectangle is small.
    QMargins reachIn(Kind kind, const QRect& rect) const;
    static constexpr int kLeastShape = 16;
    // Draws any look at an opacity, cached under a name of its own among this style's pictures.
    // The shape lies reach inside rect (see drawLook).
    void paintCached(QPainter* painter, const QRect& rect, const Look& chosen, qreal opacity, const QString& name,
                     const QMargins& reach = {}) const;
    // The look a button shows for an option in a state: that state's, or, for a
    // checked button that is disabled, its checked look faded (draw_buttons.cpp).
    const Look& buttonLook(const QStyleOption* option, LookState state) const;
    void paintButtonLook(QPainter* painter, const QRect& rect, const QStyleOption* option, LookState state) const;
    void drawFocusFallback(QPainter* painter, const QRect& shape, Kind kind, const Look& on) const;
    // A dotted line around rect in a colour that shows on behind.
    void drawFocusLine(QPainter* painter, const QRect& rect, const QColor& behind) const;
    // A ring over the border of a look, in a colour that shows on it.
    void drawRing(QPainter* painter, const QRect& rect, const Look& on) const;
    // The colour of a focus ring drawn over a border of colour under.
    QColor ringColour(const QColor& under) const;
    void drawPushButtonLabel(const QStyleOption* option, QPainter* painter, LookState state, bool bevelled,
                             const QWidget* widget) const;
    // button_label.cpp
    // The caption's face as a button draws it: captionFont, at the scale a picture asks for.
    QFont labelFont(const QFont& given, const Look& chosen, const QStyleOption* option, const QWidget* widget) const;
    // Draws a button's icon where the picture places it, in colour where the icon is drawn in
    // the caption's colour; narrows area to the caption's room and gives the caption to draw.
    QString drawLabelIcon(const QStyleOptionButton* button, QPainter* painter, QRect& area, const QFontMetrics& metrics,
                          const QColor& colour, LookState state, const QWidget* widget) const;
    // The room a button's caption and icon need in the look of its state (render/picture_hints.h).
    QVariantMap captionNeeds(const QStyleOptionButton* button, const QFont& given) const;
    // The caption's face in a look: the style's face where styleFace, its spacing and case.
    QFont captionFont(const QFont& given, const Look& chosen, bool styleFace) const;
    // Whether the style's caption face takes the place of the caption's own.
    bool styleFaceFor(const QStyleOption* option, const QWidget* widget) const;
    // Where a button's caption is centred: inside its border and padding.
    QRect captionArea(const QRect& rect, const Look& chosen) const;
    // The caption with the look's text shadows under it.
    void drawCaption(QPainter* painter, const QRect& area, int flags, const QString& text, const Look& chosen,
                     const QColor& colour) const;
    // Text on a widget with no panel of its own, readable on the fill of a parent that fills its background.
    QColor readableOnFilledParent(const QColor& text, const QStyleOption* option, const QWidget* widget) const;
    // The colour for text of a role: ours, unless the program gave the widget one of its own.
    QColor textColour(const QStyleOption* option, QPalette::ColorRole role, const QColor& ours) const;
    void drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round) const;
    QColor colourOf(const Look& look) const;
    // The colour text of a look is drawn on: its fill, or the window where it has none.
    QColor fillUnder(const Look& look) const;
    // The colour a look of a kind shows as, a faint image's included.
    QColor shownUnder(Kind kind, LookState state) const;
    // The colour of a frame line that shows on the window (palette.cpp).
    QColor frameColour() const;
    // One colour for the disabled look of a kind, as it shows (a faint image over the window).
    QColor disabledColour(Kind kind) const;
    // Fills in the disabled and pointer looks a style leaves out, and keeps text readable (derive.cpp).
    void deriveLooks();
    // The colour a look's text stands on; an image's is the middle part it stretches under the text.
    QColor textGround(const Look& look) const;
    // Takes a fill on which its text cannot read darker or lighter, in its own hue, until it does.
    void shadeForText(Look& look, double ratio);
    const QPixmap& pixmap(const QString& image) const;
    QColor backdropOf(const QWidget* widget) const;

    StyleModel model_;
    std::array<Look, std::size_t(kKindCount) * kLookStateCount> looks_;
    std::array<bool, kKindCount> ownFocus_{};
    // The default button has a look of its own; without one it gets a ring inside its border.
    bool ownDefault_ = false;
    // How far every look of a kind reaches outside its shape, so that all its looks share one shape.
    std::array<QMargins, kKindCount> reach_{};
    bool wearsFaces_ = false;
    // The palettes the style gives, to tell a program's own colours from them.
    QPalette palette_;
    QPalette itemPalette_;
    // Kinds whose derived disabled look is their image drawn faint.
    std::array<bool, kKindCount> dimmed_{};
    // A checked button that is disabled: its checked look, faded as a disabled look is.
    Look checkedOff_;
    bool checkedOffDimmed_ = false;
    mutable std::map<QString, QPixmap> pixmaps_;
    // The keys this style put into the process-wide pixmap cache, which no other
    // style will ask for once this one is gone.
    mutable std::set<QString> cacheKeys_;
    // Past this many keys, those the cache has let go are forgotten.
    static constexpr std::size_t kRememberedKeys = 4096;
    mutable std::size_t keyLimit_ = kRememberedKeys;
    void dropCachedPictures() const;
    // While a faded button is drawn into its layer, its parts are drawn opaque:
    // the layer takes the look's opacity.
    mutable bool fadingAsOne_ = false;
    qreal opacityOf(const Look& chosen) const { return fadingAsOne_ ? 1.0 : chosen.opacity; }
    quint64 id_;
    ButtonTracker* tracker_;
};

} // namespace she
