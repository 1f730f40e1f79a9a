// Push buttons, tool buttons, and the indicators of check and radio boxes.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <QAbstractButton>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

namespace she {

LookState SheStyle::buttonState(const QStyleOption* option, const QWidget* widget) const
{
    const QStyle::State state = option->state;
    // Qt keeps the hover flag on a disabled button: enabled is asked first.
    if (!(state & State_Enabled))
        return LookState::Disabled;
    const std::optional<Tracked> tracked = widget ? tracker_->state(widget) : std::nullopt;
    const bool pressed = (state & State_Sunken) || tracked == Tracked::Pressed;
    const bool hover = tracked ? *tracked == Tracked::Hover : bool(state & State_MouseOver);
    // A toggle button that is on keeps to its checked looks.
    if (state & State_On)
        return pressed ? LookState::CheckedPressed : hover ? LookState::CheckedHover : LookState::Checked;
    if (pressed)
        return LookState::Pressed;
    if (hover)
        return LookState::Hover;
    if ((state & State_HasFocus) && ownFocus_[int(Kind::Button)])
        return LookState::Focus;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && (button->features & QStyleOptionButton::DefaultButton) && ownDefault_)
        return LookState::Default;
    return LookState::Normal;
}

namespace {
bool hovered(LookState state)
{
    return state == LookState::Hover || state == LookState::CheckedHover;
}
bool pressedIn(LookState state)
{
    return state == LookState::Pressed || state == LookState::CheckedPressed;
}
} // namespace

namespace {
bool checkedOff(const QStyleOption* option)
{
    return !(option->state & QStyle::State_Enabled) && (option->state & QStyle::State_On);
}
} // namespace

const Look& SheStyle::buttonLook(const QStyleOption* option, LookState state) const
{
    return checkedOff(option) ? checkedOff_ : look(Kind::Button, state);
}

void SheStyle::paintButtonLook(QPainter* painter, const QRect& rect, const QStyleOption* option, LookState state) const
{
    if (checkedOff(option))
        paintCached(painter, rect, checkedOff_, checkedOffDimmed_ ? 0.5 : 1.0, QStringLiteral("checked-off"),
                    reachIn(Kind::Button, rect));
    else
        paintLook(painter, rect, Kind::Button, state);
}

namespace {
// The icons a dialog's buttons carry, which stand on the button fill.
bool buttonIcon(QStyle::StandardPixmap icon)
{
    return (icon >= QStyle::SP_DialogOkButton && icon <= QStyle::SP_DialogNoButton) ||
           (icon >= QStyle::SP_DialogYesToAllButton && icon <= QStyle::SP_RestoreDefaultsButton);
}

// The same picture with its dark ink made light, each colour keeping its hue.
QImage lightVariant(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            QColor colour = QColor::fromRgba(line[x]);
            const float lightness = colour.lightnessF();
            if (lightness < 0.5F)
                colour.setHslF(colour.hslHueF(), colour.hslSaturationF(), 1.0F - lightness, colour.alphaF());
            line[x] = colour.rgba();
        }
    }
    return image;
}
} // namespace

QIcon SheStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    QIcon given = QProxyStyle::standardIcon(icon, option, widget);
    if (given.isNull())
        return given;
    // Qt's own icons are drawn in dark ink for light fills: on a dark fill
    // (a dialog button's, or the window's for the others) they get a light one.
    const QColor fill = buttonIcon(icon) || qobject_cast<const QAbstractButton*>(widget)
                            ? shownUnder(Kind::Button, LookState::Normal)
                            : colourOf(look(Kind::Window, LookState::Normal));
    if (!fill.isValid() || contrastRatio(Qt::black, fill) >= contrastRatio(Qt::white, fill))
        return given;
    QList<QSize> sizes = given.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    QIcon light;
    for (const QSize& size : sizes)
        light.addPixmap(QPixmap::fromImage(lightVariant(given.pixmap(size).toImage())));
    return light;
}

QColor SheStyle::textColour(const QStyleOption* option, QPalette::ColorRole role, const QColor& ours) const
{
    // A colour the program gave the widget's palette wins over the look's.
    const QPalette::ColorGroup group =
        option->state & State_Enabled ? option->palette.currentColorGroup() : QPalette::Disabled;
    const QColor given = option->palette.color(group, role);
    return given != palette_.color(group, role) && given != itemPalette_.color(group, role) ? given : ours;
}

bool SheStyle::styleFaceFor(const QStyleOption* option, const QWidget* widget) const
{
    // Where a caption's face is the program's own choice, a style's face does
    // not take its place: a widget given a font, or a picture drawn in a chosen font.
    const QObject* owner = widget ? widget : (option ? option->styleObject : nullptr);
    if (owner && owner->property("tavrinelStyleFont").toBool())
        return true;
    const auto* ownerWidget = qobject_cast<const QWidget*>(owner);
    return wearsFaces_ && ownerWidget && !ownerWidget->testAttribute(Qt::WA_SetFont);
}

QFont SheStyle::captionFont(const QFont& given, const Look& chosen, bool styleFace) const
{
    QFont font = given;
    if (chosen.font && styleFace) {
        font.setFamilies(chosen.font->families);
        font.setPixelSize(std::max(1, int(std::lround(chosen.font->pixelSize))));
        font.setWeight(QFont::Weight(std::clamp(chosen.font->weight, 1, 1000)));
    }
    if (chosen.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, chosen.letterSpacing);
    if (chosen.uppercase)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

QRect SheStyle::captionArea(const QRect& rect, const Look& chosen) const
{
    const QRect shape = shapeOf(Kind::Button, rect);
    if (!chosen.padding)
        return shape.adjusted(2, 2, -2, -2);
    const int border = chosen.border.isValid() && chosen.borderStyle != BorderStyle::None ? chosen.borderWidth : 0;
    const QMarginsF& p = *chosen.padding;
    return shape.adjusted(border + int(std::lround(p.left())), border + int(std::lround(p.top())),
                          -border - int(std::lround(p.right())), -border - int(std::lround(p.bottom())));
}

void SheStyle::drawCaption(QPainter* painter, const QRect& area, int flags, const QString& text, const Look& chosen,
                           const QColor& colour) const
{
    // The first shadow lies on top, as in CSS.
    for (auto shadow = chosen.textShadow.rbegin(); shadow != chosen.textShadow.rend(); ++shadow) {
        if (!shadow->colour.isValid() || shadow->colour.alpha() == 0)
            continue;
        const QRectF moved = QRectF(area).translated(shadow->x, shadow->y);
        if (shadow->blur <= 0) {
            painter->setPen(shadow->colour);
            painter->drawText(moved, flags, text);
            continue;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const double sigma = shadow->blur / 2 * ratio;
        const int pad = int(std::ceil(3 * sigma)) + 1;
        QImage layer((QSizeF(area.size()) * ratio).toSize() + QSize(2 * pad, 2 * pad),
                     QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull())
            continue;
        layer.fill(Qt::transparent);
        QPainter into(&layer);
        into.translate(pad, pad);
        into.scale(ratio, ratio);
        into.setFont(painter->font());
        into.setPen(Qt::black);
        into.drawText(QRectF(QPointF(0, 0), QSizeF(area.size())), flags, text);
        into.end();
        blurAlpha(layer, sigma);
        into.begin(&layer);
        into.setCompositionMode(QPainter::CompositionMode_SourceIn);
        into.fillRect(layer.rect(), shadow->colour);
        into.end();
        layer.setDevicePixelRatio(ratio);
        painter->drawImage(moved.topLeft() - QPointF(pad, pad) / ratio, layer);
    }
    painter->setPen(colour);
    painter->drawText(area, flags, text);
}

void SheStyle::drawPushButtonLabel(const QStyleOption* option, QPainter* painter, LookState state, bool bevelled,
                                   const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const Look& chosen = buttonLook(option, state);
    // Without its bevel the text stands on what lies behind, as a label's does.
    const QColor ours =
        bevelled ? chosen.text : look(Kind::Label, state == LookState::Disabled ? state : LookState::Normal).text;
    const QColor text = textColour(option, QPalette::ButtonText, ours);
    QRect area = captionArea(button->rect, chosen).translated(chosen.textOffset);
    const QFont font = labelFont(painter->font(), chosen, option, widget);
    const bool ownFace = font != painter->font();
    if (ownFace)
        painter->setFont(font);
    const QFontMetrics metrics = ownFace ? QFontMetrics(font) : button->fontMetrics;
    if (opacityOf(chosen) < 1)
        painter->setOpacity(painter->opacity() * chosen.opacity);
    if (button->features & QStyleOptionButton::HasMenu) {
        // The arrow keeps to the right end of the shape, in the padding where there is one.
        const int indicator = proxy()->pixelMetric(PM_MenuButtonIndicator, button, nullptr);
        const QRect end = shapeOf(Kind::Button, button->rect).adjusted(2, 2, -2, -2).translated(chosen.textOffset);
        const QRect arrow(end.right() - indicator, area.top(), indicator, area.height());
        drawArrow(painter, arrow.intersected(button->rect), Qt::DownArrow, text);
        area.setRight(std::min(area.right(), arrow.left() - 1));
    }
    QString caption = button->text;
    if (!button->icon.isNull())
        caption = drawLabelIcon(button, painter, area, metrics, text, state, widget);
    if (!caption.isEmpty())
        drawCaption(painter, area, Qt::AlignCenter | Qt::TextShowMnemonic, caption, chosen, text);
}

void SheStyle::drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round) const
{
    const bool on = option->state & (State_On | State_NoChange);
    const Kind kind = on ? Kind::Checked : Kind::Check;
    const LookState state = optionState(option, ownFocus_[int(kind)]);
    const Look& chosen = look(kind, state);
    const QRect box = option->rect;
    painter->setRenderHint(QPainter::Antialiasing);
    if (round) {
        painter->setPen(chosen.border.isValid() ? QPen(chosen.border, chosen.borderWidth) : QPen(Qt::NoPen));
        painter->setBrush(chosen.fill.type == Fill::Type::None ? QBrush() : fillBrush(chosen.fill, box));
        painter->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(chosen.mark);
            const qreal r = box.width() / 4.0;
            painter->drawEllipse(QRectF(box).center(), r, r);
        }
    } else {
        paintLook(painter, box, kind, state);
        const QRectF inside =
            QRectF(box).adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
        QPen pen(chosen.mark, std::max(1.5, box.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        if (option->state & State_NoChange) {
            painter->drawLine(QPointF(inside.left(), inside.center().y()),
                              QPointF(inside.right(), inside.center().y()));
        } else if (option->state & State_On) {
            const QPointF tick[] = {{inside.left(), inside.center().y()},
                                    {inside.left() + inside.width() * 0.38, inside.bottom()},
                                    {inside.right(), inside.top()}};
            painter->drawPolyline(tick, 3);
        }
    }
}

bool SheStyle::drawButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    paintButtonLook(painter, option->rect, option, buttonState(option, widget));
    return true;
}

bool SheStyle::drawToolButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    // Tool buttons that rise on hover stay flat until then.
    if (!(option->state & State_AutoRaise) || (option->state & (State_MouseOver | State_Sunken | State_On)))
        paintButtonLook(painter, option->rect, option, buttonState(option, nullptr));
    return true;
}

bool SheStyle::drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const LookState state = buttonState(option, widget);
    // A vector device (an SVG document) keeps its shapes: each part fades on its own there.
    const QPaintEngine* engine = painter->paintEngine();
    if (const qreal opacity = opacityOf(buttonLook(option, state));
        opacity < 1 && !option->rect.isEmpty() && engine && engine->type() == QPaintEngine::Raster)
        return drawFadedPushButton(option, painter, widget, opacity);
    // A flat button and a command link show their bevel only while they are being used.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool flat = button && (button->features & (QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton));
    // A command link writes its text on the window itself: it answers the pointer with a frame.
    const bool link = button && (button->features & QStyleOptionButton::CommandLinkButton);
    const bool bevelled = !link && (!flat || hovered(state) || pressedIn(state) || (option->state & State_On));
    if (bevelled)
        paintButtonLook(painter, option->rect, option, state);
    if (link && (hovered(state) || pressedIn(state)))
        drawFrameLine(painter, option->rect);
    // The button Enter presses gets a second ring inside its border, unless the
    // style gives it a look of its own.
    const QRect shape = shapeOf(Kind::Button, option->rect);
    if (bevelled && button && (button->features & QStyleOptionButton::DefaultButton) && state != LookState::Disabled &&
        !ownDefault_) {
        const Look& chosen = look(Kind::Button, state);
        const int inset = std::max(1, chosen.border.isValid() ? chosen.borderWidth : 0);
        const Corners radius = grown(fittedRadii(chosen.radius, QSizeF(shape.size())), -inset);
        painter->setRenderHint(QPainter::Antialiasing, radius != Corners{});
        painter->setPen(QPen(ringColour(fillUnder(chosen)), kDefaultRingWidth));
        painter->setBrush(Qt::NoBrush);
        const QRectF ring = QRectF(shape).adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5);
        if (radius[0] == radius[1] && radius[1] == radius[2] && radius[2] == radius[3])
            painter->drawRoundedRect(ring, radius[0], radius[0]);
        else
            painter->drawPath(roundedPath(ring, radius));
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    drawPushButtonLabel(option, painter, state, bevelled, widget);
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange) &&
        state != LookState::Disabled) {
        // A command link has no bevel to show a focus look on: a line round it does.
        if (link)
            drawFocusLine(painter, option->rect.adjusted(1, 1, -1, -1),
                          colourOf(look(Kind::Window, LookState::Normal)));
        else
            drawFocusFallback(painter, shape, Kind::Button, buttonLook(option, state));
    }
    return true;
}

bool SheStyle::drawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    paintButtonLook(painter, option->rect, option, buttonState(option, widget));
    return true;
}

bool SheStyle::drawPushButtonText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    drawPushButtonLabel(option, painter, buttonState(option, widget), true, widget);
    return true;
}

bool SheStyle::drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    drawCheckIndicator(option, painter, false);
    return true;
}

bool SheStyle::drawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    drawCheckIndicator(option, painter, true);
    return true;
}

QColor SheStyle::readableOnFilledParent(const QColor& text, const QStyleOption* option, const QWidget* widget) const
{
    // A widget that fills its background in a colour of its own (a calendar's heading, in the
    // selection colour) is what the text stands on.
    const QWidget* filled = widget->parentWidget();
    while (filled && !filled->autoFillBackground() && !filled->isWindow())
        filled = filled->parentWidget();
    if (!filled || filled->isWindow())
        return text;
    const bool enabled = option->state & State_Enabled;
    const double ratio = enabled ? kTextContrast - kContrastMargin : kDisabledTextContrast;
    const QPalette::ColorGroup group = enabled ? option->palette.currentColorGroup() : QPalette::Disabled;
    const QColor under = filled->palette().color(group, filled->backgroundRole());
    // The colours made to read on a fill of the palette's before one moved toward black or white.
    for (const QColor& one : {text, option->palette.color(group, QPalette::HighlightedText),
                              option->palette.color(group, QPalette::ButtonText)})
        if (contrastRatio(one, under) >= ratio)
            return one;
    return readableOn(text, under, ratio);
}

bool SheStyle::drawToolButtonText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!tool)
        return false;
    // The text of the look whose panel it stands on, or of a label where no panel is drawn.
    const bool panel =
        !(option->state & State_AutoRaise) || (option->state & (State_MouseOver | State_Sunken | State_On));
    const LookState state = buttonState(option, nullptr);
    const QColor ours = panel ? buttonLook(option, state).text : look(Kind::Label, enabledState(option)).text;
    QStyleOptionToolButton copy(*tool);
    QColor text = textColour(option, QPalette::ButtonText, ours);
    if (!panel && widget)
        text = readableOnFilledParent(text, option, widget);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        copy.palette.setColor(group, QPalette::ButtonText, text);
    QProxyStyle::drawControl(CE_ToolButtonLabel, &copy, painter, widget);
    return true;
}

bool SheStyle::drawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return false;
    // An item not under the pointer stands on the window, as a label does.
    QStyleOptionMenuItem copy(*item);
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
        const QColor text = textColour(option, role, look(Kind::Label, enabledState(option)).text);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            copy.palette.setColor(group, role, text);
    }
    QProxyStyle::drawControl(CE_MenuBarItem, &copy, painter, widget);
    return true;
}

bool SheStyle::drawToolBoxText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionToolBox*>(option);
    if (!box)
        return false;
    // The title stands on the window.
    QStyleOptionToolBox copy(*box);
    const QColor text = textColour(option, QPalette::ButtonText, look(Kind::Label, enabledState(option)).text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        copy.palette.setColor(group, QPalette::ButtonText, text);
    QProxyStyle::drawControl(CE_ToolBoxTabLabel, &copy, painter, widget);
    return true;
}

bool SheStyle::drawFocusRect(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    // Shown whenever the widget has the focus, also when the program put it there.
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    const QColor behind =
        focus && focus->backgroundColor.isValid() ? focus->backgroundColor : option->palette.color(QPalette::Window);
    drawFocusLine(painter, option->rect, behind);
    return true;
}

} // namespace she

namespace she {

// A look's opacity fades the button and its caption as one picture, as CSS
// fades an element: a caption faded on its own over the faded fill would take
// on the fill's colour (a white caption on a faded blue turns light blue).
bool SheStyle::drawFadedPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                                   qreal opacity) const
{
    const QRect rect = option->rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap layer(rect.size() * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter into(&layer);
        into.setFont(painter->font());
        into.setRenderHints(painter->renderHints());
        into.translate(-rect.topLeft());
        fadingAsOne_ = true;
        drawPushButton(option, &into, widget);
        fadingAsOne_ = false;
    }
    painter->save();
    painter->setOpacity(painter->opacity() * opacity);
    painter->drawPixmap(rect.topLeft(), layer);
    painter->restore();
    return true;
}

} // namespace she
