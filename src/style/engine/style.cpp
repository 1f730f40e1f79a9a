#include "style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <atomic>
#include <qdrawutil.h>

namespace she {

namespace {
std::atomic<quint64> g_nextStyleId{1};

// Where a label's own colour was kept while the style showed another.
constexpr const char* kLayoutTextColour = "tavrinelLayoutTextColour";
// Below this contrast with what lies behind it, a label's colour gives way.
constexpr double kReadableContrast = 3.0;
// Looks larger than this are drawn directly rather than cached.
constexpr int kCachedArea = 1024 * 1024;

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

LookState optionState(const QStyleOption* option, bool focusLook)
{
    const QStyle::State state = option->state;
    if (!(state & QStyle::State_Enabled))
        return LookState::Disabled;
    if (state & QStyle::State_Sunken)
        return LookState::Pressed;
    if (state & QStyle::State_MouseOver)
        return LookState::Hover;
    if (focusLook && (state & QStyle::State_HasFocus))
        return LookState::Focus;
    return LookState::Normal;
}

// The state of one part of a complex control (a scroll bar's arrow, a slider's handle).
LookState partState(const QStyleOptionComplex* option, QStyle::SubControl part, bool focusLook)
{
    const QStyle::State state = option->state;
    if (!(state & QStyle::State_Enabled))
        return LookState::Disabled;
    if (option->activeSubControls & part) {
        if (state & QStyle::State_Sunken)
            return LookState::Pressed;
        if (state & QStyle::State_MouseOver)
            return LookState::Hover;
    }
    if (focusLook && (state & QStyle::State_HasFocus))
        return LookState::Focus;
    return LookState::Normal;
}

void drawArrow(QPainter* painter, const QRect& rect, Qt::ArrowType direction, const QColor& colour)
{
    const int size = std::max(2, std::min(rect.width(), rect.height()) / 3);
    const QPointF c = QRectF(rect).center();
    QPolygonF triangle;
    switch (direction) {
    case Qt::UpArrow:
        triangle << QPointF(c.x() - size, c.y() + size / 2.0) << QPointF(c.x() + size, c.y() + size / 2.0)
                 << QPointF(c.x(), c.y() - size / 2.0);
        break;
    case Qt::DownArrow:
        triangle << QPointF(c.x() - size, c.y() - size / 2.0) << QPointF(c.x() + size, c.y() - size / 2.0)
                 << QPointF(c.x(), c.y() + size / 2.0);
        break;
    case Qt::LeftArrow:
        triangle << QPointF(c.x() + size / 2.0, c.y() - size) << QPointF(c.x() + size / 2.0, c.y() + size)
                 << QPointF(c.x() - size / 2.0, c.y());
        break;
    default:
        triangle << QPointF(c.x() - size / 2.0, c.y() - size) << QPointF(c.x() - size / 2.0, c.y() + size)
                 << QPointF(c.x() + size / 2.0, c.y());
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}

QBrush fillBrush(const Fill& fill, const QRectF& rect)
{
    if (fill.type == Fill::Type::Solid)
        return fill.stops.front().second;
    QLinearGradient gradient(rect.topLeft(), fill.type == Fill::Type::Vertical ? rect.bottomLeft() : rect.topRight());
    for (const auto& [at, colour] : fill.stops)
        gradient.setColorAt(at, colour);
    return gradient;
}

// Margins of a nine-slice image, shrunk in proportion where the target is
// smaller than the corners they keep.
QMargins fitMargins(QMargins m, const QSize& size)
{
    if (m.left() + m.right() > size.width()) {
        const int total = m.left() + m.right();
        m.setLeft(m.left() * size.width() / total);
        m.setRight(size.width() - m.left());
    }
    if (m.top() + m.bottom() > size.height()) {
        const int total = m.top() + m.bottom();
        m.setTop(m.top() * size.height() / total);
        m.setBottom(size.height() - m.top());
    }
    return m;
}
} // namespace

SheStyle::SheStyle(StyleModel model)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), model_(std::move(model)), id_(g_nextStyleId++),
      tracker_(new ButtonTracker)
{
    tracker_->setParent(this);
    for (int k = 0; k < kKindCount; ++k) {
        for (int s = 0; s < kLookStateCount; ++s)
            looks_[k * kLookStateCount + s] = resolveLook(model_, Kind(k), LookState(s));
        // A kind has a focus look of its own when some section on its way says so.
        const auto chain = inheritanceChain(model_, Kind(k), LookState::Focus);
        for (const SectionName& name : chain.value_or(std::vector<SectionName>{}))
            ownFocus_[k] = ownFocus_[k] || name.state == LookState::Focus;
    }
}

const Look& SheStyle::look(Kind kind, LookState state) const
{
    return looks_[int(kind) * kLookStateCount + int(state)];
}

const QPixmap& SheStyle::pixmap(const QString& image) const
{
    auto at = pixmaps_.find(image);
    if (at == pixmaps_.end()) {
        const auto source = model_.images.find(image);
        at = pixmaps_.emplace(image, source == model_.images.end() ? QPixmap() : QPixmap::fromImage(source->second))
                 .first;
    }
    return at->second;
}

// One opaque colour for a look, where only one fits: palettes, backdrops.
QColor SheStyle::colourOf(const Look& of) const
{
    QColor colour;
    if (!of.image.isEmpty()) {
        const auto source = model_.images.find(of.image);
        if (source != model_.images.end() && !source->second.isNull())
            colour = source->second.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    if (!colour.isValid())
        colour = of.fill.mainColour();
    if (!colour.isValid())
        colour = look(Kind::Window, LookState::Normal).fill.mainColour();
    if (colour.isValid())
        colour.setAlpha(255);
    return colour;
}

// ---- palettes ----

QPalette SheStyle::standardPalette() const
{
    const Look& label = look(Kind::Label, LookState::Normal);
    const Look& labelOff = look(Kind::Label, LookState::Disabled);
    const Look& button = look(Kind::Button, LookState::Normal);
    const Look& edit = look(Kind::Edit, LookState::Normal);
    const Look& editOff = look(Kind::Edit, LookState::Disabled);
    const Look& selection = look(Kind::Selection, LookState::Normal);
    QColor window = colourOf(look(Kind::Window, LookState::Normal));
    if (!window.isValid())
        window = QColor(0xf0, 0xf0, 0xf0);
    QColor buttonColour = colourOf(button);
    if (!buttonColour.isValid())
        buttonColour = window;
    QColor base = colourOf(edit);
    if (!base.isValid())
        base = Qt::white;

    QPalette palette(buttonColour, window);
    palette.setColor(QPalette::All, QPalette::WindowText, label.text);
    palette.setColor(QPalette::All, QPalette::ButtonText, button.text);
    palette.setColor(QPalette::All, QPalette::Base, base);
    palette.setColor(QPalette::All, QPalette::AlternateBase, mix(base, edit.text, 0.05));
    palette.setColor(QPalette::All, QPalette::Text, edit.text);
    palette.setColor(QPalette::All, QPalette::PlaceholderText, mix(edit.text, base, 0.5));
    palette.setColor(QPalette::All, QPalette::ToolTipBase, base);
    palette.setColor(QPalette::All, QPalette::ToolTipText, edit.text);
    palette.setColor(QPalette::All, QPalette::Highlight, colourOf(selection));
    palette.setColor(QPalette::All, QPalette::HighlightedText, selection.text);
    palette.setColor(QPalette::All, QPalette::BrightText, Qt::red);
    // A style that gives labels no disabled look still shows them dimmed.
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     labelOff.text != label.text ? labelOff.text : mix(label.text, window, 0.5));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, look(Kind::Button, LookState::Disabled).text);
    palette.setColor(QPalette::Disabled, QPalette::Text, editOff.text);
    const QColor baseOff = colourOf(editOff);
    palette.setColor(QPalette::Disabled, QPalette::Base, baseOff.isValid() ? baseOff : base);
    return palette;
}

QPalette SheStyle::itemViewPalette() const
{
    QPalette palette = standardPalette();
    const Look& list = look(Kind::List, LookState::Normal);
    const Look& listOff = look(Kind::List, LookState::Disabled);
    const QColor base = colourOf(list).isValid() ? colourOf(list) : palette.color(QPalette::Base);
    palette.setColor(QPalette::All, QPalette::Base, base);
    palette.setColor(QPalette::All, QPalette::AlternateBase, mix(base, list.text, 0.05));
    palette.setColor(QPalette::All, QPalette::Text, list.text);
    palette.setColor(QPalette::Disabled, QPalette::Text, listOff.text);
    if (colourOf(listOff).isValid())
        palette.setColor(QPalette::Disabled, QPalette::Base, colourOf(listOff));
    return palette;
}

// ---- polish ----

QColor SheStyle::backdropOf(const QWidget* widget) const
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QGroupBox*>(up)) {
            const Look& group = look(Kind::Group, LookState::Normal);
            if (group.fill.type != Fill::Type::None || !group.image.isEmpty())
                return colourOf(group);
        }
    }
    return colourOf(look(Kind::Window, LookState::Normal));
}

void SheStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton*>(widget))
        tracker_->track(widget);
    if (qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    const Look& window = look(Kind::Window, LookState::Normal);
    if (widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog) &&
        (!window.image.isEmpty() || (window.fill.type != Fill::Type::Solid && window.fill.type != Fill::Type::None)))
        widget->installEventFilter(this);

    // The window layout gives some labels a colour of their own; where that
    // colour would vanish on this style's background, the style's label colour
    // (dimmed for a dimmed label) takes its place until the style goes.
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && label->palette().isBrushSet(QPalette::Active, QPalette::WindowText)) {
        const QColor given = label->palette().color(QPalette::WindowText);
        const QColor behind = backdropOf(label);
        if (behind.isValid() && contrastRatio(given, behind) < kReadableContrast) {
            QColor ours = look(Kind::Label, LookState::Normal).text;
            // A style whose own label colour fails there too gets black or white.
            if (contrastRatio(ours, behind) < kReadableContrast)
                ours = contrastRatio(Qt::black, behind) >= contrastRatio(Qt::white, behind) ? QColor(Qt::black)
                                                                                            : QColor(Qt::white);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, given.lightness() < 64 ? ours : mix(ours, behind, 0.35));
            label->setProperty(kLayoutTextColour, given);
            label->setPalette(palette);
        }
    }
}

void SheStyle::unpolish(QWidget* widget)
{
    tracker_->untrack(widget);
    widget->removeEventFilter(this);
    if (qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    const QVariant given = widget->property(kLayoutTextColour);
    if (given.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, given.value<QColor>());
        widget->setProperty(kLayoutTextColour, QVariant());
        widget->setPalette(palette);
    }
    QProxyStyle::unpolish(widget);
}

bool SheStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Windows whose background is more than one colour get it painted here,
    // under whatever the window paints itself.
    if (event->type() == QEvent::Paint) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow()) {
            QPainter painter(window);
            paintLook(&painter, window->rect(), Kind::Window, LookState::Normal);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

// ---- drawing a look ----

void SheStyle::paintLook(QPainter* painter, const QRect& rect, Kind kind, LookState state) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const Look& chosen = look(kind, state);
    if (qint64(rect.width()) * rect.height() > kCachedArea) {
        drawLook(painter, rect, chosen);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("she%1:%2:%3:%4x%5@%6")
                            .arg(id_)
                            .arg(int(kind))
                            .arg(int(state))
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(ratio);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        cached = QPixmap(rect.size() * ratio);
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter into(&cached);
        drawLook(&into, QRect(QPoint(0, 0), rect.size()), chosen);
        into.end();
        QPixmapCache::insert(key, cached);
    }
    painter->drawPixmap(rect.topLeft(), cached);
}

void SheStyle::drawLook(QPainter* painter, const QRect& rect, const Look& look) const
{
    if (!look.image.isEmpty()) {
        const QPixmap& image = pixmap(look.image);
        if (!image.isNull()) {
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize source = image.deviceIndependentSize().toSize();
            qDrawBorderPixmap(painter, rect, fitMargins(fitMargins(look.imageMargins, source), rect.size()), image);
            painter->restore();
        }
        return;
    }
    const int border = look.border.isValid() && look.border.alpha() > 0
                           ? std::min(look.borderWidth, std::min(rect.width(), rect.height()) / 2)
                           : 0;
    const qreal radius = std::min<qreal>(look.radius, std::min(rect.width(), rect.height()) / 2.0);
    const QRectF outer(rect);
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const qreal innerRadius = std::max<qreal>(0, radius - border);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(Qt::NoPen);
    if (look.fill.type != Fill::Type::None && !look.fill.stops.empty()) {
        QPainterPath inside;
        inside.addRoundedRect(border > 0 ? inner : outer, innerRadius, innerRadius);
        painter->fillPath(inside, fillBrush(look.fill, outer));
    }
    if (border > 0) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(outer, radius, radius);
        ring.addRoundedRect(inner, innerRadius, innerRadius);
        painter->fillPath(ring, look.border);
    }
    // One-pixel lines just inside the border: light above and left, dark below
    // and right, for raised and sunken looks.
    const QRect lines = rect.adjusted(border, border, -border, -border);
    const int bend = int(innerRadius);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (look.highlight.isValid() && lines.width() > 2 * bend && lines.height() > 2 * bend) {
        painter->fillRect(QRect(lines.left() + bend, lines.top(), lines.width() - 2 * bend, 1), look.highlight);
        painter->fillRect(QRect(lines.left(), lines.top() + bend, 1, lines.height() - 2 * bend), look.highlight);
    }
    if (look.shadow.isValid() && lines.width() > 2 * bend && lines.height() > 2 * bend) {
        painter->fillRect(QRect(lines.left() + bend, lines.bottom(), lines.width() - 2 * bend, 1), look.shadow);
        painter->fillRect(QRect(lines.right(), lines.top() + bend, 1, lines.height() - 2 * bend), look.shadow);
    }
    painter->restore();
}

void SheStyle::drawFocusFallback(QPainter* painter, const QRect& rect, Kind kind, const QColor& colour) const
{
    if (ownFocus_[int(kind)])
        return;
    painter->save();
    QPen pen(colour, 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(rect.adjusted(3, 3, -4, -4));
    painter->restore();
}

// ---- elements ----

LookState SheStyle::buttonState(const QStyleOption* option, const QWidget* widget) const
{
    const QStyle::State state = option->state;
    // Qt keeps the hover flag on a disabled button: enabled is asked first.
    if (!(state & State_Enabled))
        return LookState::Disabled;
    const std::optional<Tracked> tracked = widget ? tracker_->state(widget) : std::nullopt;
    if ((state & (State_Sunken | State_On)) || tracked == Tracked::Pressed)
        return LookState::Pressed;
    if (tracked ? *tracked == Tracked::Hot : bool(state & State_MouseOver))
        return LookState::Hover;
    if ((state & State_HasFocus) && ownFocus_[int(Kind::Button)])
        return LookState::Focus;
    return LookState::Normal;
}

void SheStyle::drawPushButtonLabel(const QStyleOption* option, QPainter* painter, LookState state) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const Look& chosen = look(Kind::Button, state);
    QRect area = button->rect.adjusted(2, 2, -2, -2).translated(chosen.textOffset);
    painter->save();
    if (!button->icon.isNull()) {
        const QIcon::Mode mode = state == LookState::Disabled ? QIcon::Disabled : QIcon::Normal;
        const QPixmap icon = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatioF(), mode);
        const int textWidth = button->text.isEmpty() ? 0 : button->fontMetrics.horizontalAdvance(button->text) + 4;
        const int left = area.center().x() - (button->iconSize.width() + textWidth) / 2;
        const QRect at(left, area.center().y() - button->iconSize.height() / 2 + 1, button->iconSize.width(),
                       button->iconSize.height());
        painter->drawPixmap(at, icon);
        area.setLeft(at.right() + 4);
        if (!button->text.isEmpty())
            area.setWidth(textWidth);
    }
    painter->setPen(chosen.text);
    painter->drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
    painter->restore();
}

void SheStyle::drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round) const
{
    const bool on = option->state & (State_On | State_NoChange);
    const Kind kind = on ? Kind::Checked : Kind::Check;
    const LookState state = optionState(option, ownFocus_[int(kind)]);
    const Look& chosen = look(kind, state);
    const QRect box = option->rect;
    painter->save();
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
    painter->restore();
}

void SheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        paintLook(painter, option->rect, Kind::Button, buttonState(option, widget));
        return;
    case PE_PanelButtonTool:
        // Tool buttons that rise on hover stay flat until then.
        if (!(option->state & State_AutoRaise) || (option->state & (State_MouseOver | State_Sunken | State_On)))
            paintLook(painter, option->rect, Kind::Button, buttonState(option, nullptr));
        return;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            const LookState state = optionState(option, ownFocus_[int(Kind::Edit)]);
            paintLook(painter, option->rect, Kind::Edit, state);
            if ((option->state & State_HasFocus) && state != LookState::Disabled && !ownFocus_[int(Kind::Edit)]) {
                // Without a focus look of its own, a focused box gets a ring in the selection colour.
                painter->save();
                painter->setPen(colourOf(look(Kind::Selection, LookState::Normal)));
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return;
        }
        break;
    case PE_FrameLineEdit:
        return; // the panel draws the whole box
    case PE_Frame:
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            paintLook(painter, option->rect, Kind::List,
                      option->state & State_Enabled ? LookState::Normal : LookState::Disabled);
            return;
        }
        break;
    case PE_FrameGroupBox:
        paintLook(painter, option->rect, Kind::Group,
                  option->state & State_Enabled ? LookState::Normal : LookState::Disabled);
        return;
    case PE_IndicatorCheckBox:
        drawCheckIndicator(option, painter, false);
        return;
    case PE_IndicatorRadioButton:
        drawCheckIndicator(option, painter, true);
        return;
    case PE_PanelItemViewItem:
        if (option->state & State_Selected) {
            paintLook(painter, option->rect, Kind::Selection,
                      option->state & State_Enabled ? LookState::Normal : LookState::Disabled);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SheStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    switch (element) {
    case CE_PushButton: {
        const LookState state = buttonState(option, widget);
        // A flat button shows its bevel only while it is being used.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool flat = button && (button->features & QStyleOptionButton::Flat);
        if (!flat || state == LookState::Hover || state == LookState::Pressed)
            paintLook(painter, option->rect, Kind::Button, state);
        drawPushButtonLabel(option, painter, state);
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange) &&
            state != LookState::Disabled)
            drawFocusFallback(painter, option->rect, Kind::Button, look(Kind::Button, state).text);
        return;
    }
    case CE_PushButtonBevel:
        paintLook(painter, option->rect, Kind::Button, buttonState(option, widget));
        return;
    case CE_PushButtonLabel:
        drawPushButtonLabel(option, painter, buttonState(option, widget));
        return;
    case CE_ItemViewItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            const bool enabled = option->state & State_Enabled;
            const LookState state = enabled ? LookState::Normal : LookState::Disabled;
            QStyleOptionViewItem copy(*item);
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                copy.palette.setColor(group, QPalette::Text, look(Kind::List, state).text);
                copy.palette.setColor(group, QPalette::HighlightedText, look(Kind::Selection, state).text);
            }
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox copy(*combo);
            const Kind kind = combo->editable ? Kind::Edit : Kind::Combo;
            const QColor text = look(kind, optionState(option, false)).text;
            copy.palette.setColor(QPalette::ButtonText, text);
            copy.palette.setColor(QPalette::Text, text);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SheStyle::drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QRect groove = proxy()->subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const bool enabled = option->state & State_Enabled;
    constexpr int kThickness = 6;
    if (slider->subControls & SC_SliderGroove) {
        const QRect bar =
            horizontal ? QRect(groove.left(), handle.center().y() - kThickness / 2 + 1, groove.width(), kThickness)
                       : QRect(handle.center().x() - kThickness / 2 + 1, groove.top(), kThickness, groove.height());
        paintLook(painter, bar, Kind::Groove, enabled ? LookState::Normal : LookState::Disabled);
    }
    if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks &&
        slider->maximum > slider->minimum) {
        painter->save();
        painter->setPen(look(Kind::Groove, enabled ? LookState::Normal : LookState::Disabled).mark);
        const int length = horizontal ? handle.width() : handle.height();
        const int span = (horizontal ? groove.width() : groove.height()) - length;
        const qint64 range = qint64(slider->maximum) - slider->minimum;
        qint64 interval = slider->tickInterval > 0 ? slider->tickInterval : std::max(1, slider->pageStep);
        interval = std::max<qint64>(interval, range / 1000 + 1);
        std::optional<int> last;
        for (qint64 v = slider->minimum; v <= slider->maximum; v += interval) {
            const int at = sliderPositionFromValue(slider->minimum, slider->maximum, int(v), span, slider->upsideDown) +
                           length / 2 + (horizontal ? groove.left() : groove.top());
            // Ticks closer than a few pixels would run together into a bar.
            if (last && at - *last < 4 && v != slider->maximum)
                continue;
            last = at;
            if (horizontal) {
                if (slider->tickPosition & QSlider::TicksBelow)
                    painter->drawLine(at, handle.bottom() + 2, at,
                                      std::min(option->rect.bottom(), handle.bottom() + 4));
                if (slider->tickPosition & QSlider::TicksAbove)
                    painter->drawLine(at, std::max(option->rect.top(), handle.top() - 4), at, handle.top() - 2);
            } else {
                if (slider->tickPosition & QSlider::TicksRight)
                    painter->drawLine(handle.right() + 2, at, std::min(option->rect.right(), handle.right() + 4), at);
                if (slider->tickPosition & QSlider::TicksLeft)
                    painter->drawLine(std::max(option->rect.left(), handle.left() - 4), at, handle.left() - 2, at);
            }
        }
        painter->restore();
    }
    if (slider->subControls & SC_SliderHandle)
        paintLook(painter, handle, Kind::Handle, partState(option, SC_SliderHandle, ownFocus_[int(Kind::Handle)]));
}

void SheStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool enabled = option->state & State_Enabled;
    paintLook(painter, option->rect, Kind::ScrollBar, enabled ? LookState::Normal : LookState::Disabled);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        Qt::ArrowType arrow;
    } lines[] = {{SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow},
                 {SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow}};
    for (const auto& line : lines) {
        if (!(bar->subControls & line.part))
            continue;
        const QRect rect = proxy()->subControlRect(CC_ScrollBar, bar, line.part, widget);
        const LookState state = partState(option, line.part, false);
        paintLook(painter, rect, Kind::ScrollHandle, state);
        drawArrow(painter, rect, line.arrow, look(Kind::ScrollHandle, state).mark);
    }
    if ((bar->subControls & SC_ScrollBarSlider) && bar->maximum > bar->minimum) {
        const QRect rect = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        paintLook(painter, rect, Kind::ScrollHandle, partState(option, SC_ScrollBarSlider, false));
    }
}

void SheStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const LookState state = option->state & State_Enabled ? LookState::Normal : LookState::Disabled;
    const bool titled = (group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty();
    // The frame line runs through the middle of the title, which sits in a gap
    // of it near the left: the layout of the window places its units for that.
    const QFontMetrics& metrics = group->fontMetrics;
    const QRect title(group->rect.left() + 8, group->rect.top(), metrics.horizontalAdvance(group->text) + 4,
                      metrics.height());
    if (group->subControls & SC_GroupBoxFrame) {
        painter->save();
        if (titled)
            painter->setClipRegion(QRegion(group->rect) - QRegion(title));
        paintLook(painter, group->rect.adjusted(0, titled ? metrics.height() / 2 : 0, 0, 0), Kind::Group, state);
        painter->restore();
    }
    if (titled) {
        painter->save();
        painter->setPen(look(Kind::GroupTitle, state).text);
        painter->drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, group->text);
        painter->restore();
    }
    if (group->subControls & SC_GroupBoxCheckBox) {
        QStyleOptionButton box;
        box.QStyleOption::operator=(*group);
        box.rect = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget);
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
    }
}

void SheStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    const Kind kind = combo->editable ? Kind::Edit : Kind::Combo;
    const LookState state = optionState(option, ownFocus_[int(kind)]);
    paintLook(painter, option->rect, kind, state);
    if (combo->subControls & SC_ComboBoxArrow)
        drawArrow(painter, proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget), Qt::DownArrow,
                  look(kind, state).mark);
}

void SheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    switch (control) {
    case CC_Slider:
        if (qstyleoption_cast<const QStyleOptionSlider*>(option))
            return drawSlider(option, painter, widget);
        break;
    case CC_ScrollBar:
        if (qstyleoption_cast<const QStyleOptionSlider*>(option))
            return drawScrollBar(option, painter, widget);
        break;
    case CC_GroupBox:
        if (qstyleoption_cast<const QStyleOptionGroupBox*>(option))
            return drawGroupBox(option, painter, widget);
        break;
    case CC_ComboBox:
        if (qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return drawComboBox(option, painter, widget);
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect SheStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The whole button is its bevel, corners included, so a press at (0, 0) lands on it.
    if (element == SE_PushButtonBevel)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

int SheStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractItemView*>(widget))
        return std::max(1, look(Kind::List, LookState::Normal).borderWidth);
    if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
        return 0; // the looks carry their own text offset
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace she
