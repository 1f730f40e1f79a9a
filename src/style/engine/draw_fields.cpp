// Line edits, combo boxes and item views.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPainter>
#include <QStyleOption>
#include <optional>

namespace she {

bool SheStyle::drawLineEditPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (!frame)
        return false;
    if (frame->lineWidth <= 0) {
        // The text field of a spin box or a combo box shows the box's own look.
        const QWidget* box = widget ? widget->parentWidget() : nullptr;
        return qobject_cast<const QAbstractSpinBox*>(box) || qobject_cast<const QComboBox*>(box);
    }
    const LookState state = optionState(option, ownFocus_[int(Kind::Edit)]);
    paintLook(painter, option->rect, Kind::Edit, state);
    if ((option->state & State_HasFocus) && state != LookState::Disabled && !ownFocus_[int(Kind::Edit)]) {
        // Without a focus look of its own, a focused box gets a ring in the selection colour.
        painter->setPen(colourOf(look(Kind::Selection, LookState::Normal)));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    return true;
}

bool SheStyle::drawLineEditFrame(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    // The border of the edit look alone; the panel of a line edit draws its whole box itself.
    Look border = look(Kind::Edit, optionState(option, ownFocus_[int(Kind::Edit)]));
    border.fill = Fill{};
    border.image.clear();
    if (!border.border.isValid())
        border.border = frameColour();
    drawLook(painter, option->rect, border);
    return true;
}

bool SheStyle::drawFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (!qobject_cast<const QAbstractItemView*>(widget)) {
        // Text boxes wear the look of an edit box; any other frame a line that shows on the window.
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            paintLook(painter, option->rect, Kind::Edit, enabledState(option));
        else
            drawFrameLine(painter, option->rect);
        return true;
    }
    paintLook(painter, option->rect, Kind::List, enabledState(option));
    // The view's frame shows that it holds the focus, however it came there.
    if ((option->state & State_HasFocus) && (option->state & State_Enabled)) {
        const Look& list = look(Kind::List, LookState::Normal);
        painter->setPen(ringColour(list.border.isValid() ? list.border : colourOf(list)));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    return true;
}

bool SheStyle::drawItemPanel(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    if (!(option->state & State_Selected))
        return false;
    paintLook(painter, option->rect, Kind::Selection, enabledState(option));
    return true;
}

bool SheStyle::drawItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (!item)
        return false;
    const LookState state = enabledState(option);
    QStyleOptionViewItem copy(*item);
    // An item's own colour, or the view's, comes from the program and wins.
    const QColor text = textColour(option, QPalette::Text, look(Kind::List, state).text);
    const QColor selected = textColour(option, QPalette::HighlightedText, look(Kind::Selection, state).text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        copy.palette.setColor(group, QPalette::Text, text);
        copy.palette.setColor(group, QPalette::HighlightedText, selected);
    }
    QProxyStyle::drawControl(CE_ItemViewItem, &copy, painter, widget);
    return true;
}

bool SheStyle::drawComboBoxText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return false;
    QStyleOptionComboBox copy(*combo);
    const Kind kind = combo->editable ? Kind::Edit : Kind::Combo;
    // The text stands inside the shape, clear of what the looks cast round it.
    copy.rect = shapeOf(kind, combo->rect);
    const QColor ours = look(kind, optionState(option, false)).text;
    copy.palette.setColor(QPalette::ButtonText, textColour(option, QPalette::ButtonText, ours));
    copy.palette.setColor(QPalette::Text, textColour(option, QPalette::Text, ours));
    QProxyStyle::drawControl(CE_ComboBoxLabel, &copy, painter, widget);
    return true;
}

bool SheStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return false;
    const Kind kind = combo->editable ? Kind::Edit : Kind::Combo;
    const LookState state = optionState(option, ownFocus_[int(kind)]);
    paintLook(painter, option->rect, kind, state);
    // Without a focus look of its own, a focused box gets a ring over its border.
    if ((option->state & State_HasFocus) && state != LookState::Disabled && !ownFocus_[int(kind)])
        drawRing(painter, shapeOf(kind, option->rect), look(kind, state));
    if (combo->subControls & SC_ComboBoxArrow) {
        QStyleOptionComboBox inside(*combo);
        inside.rect = shapeOf(kind, combo->rect);
        drawArrow(painter, proxy()->subControlRect(CC_ComboBox, &inside, SC_ComboBoxArrow, widget), Qt::DownArrow,
                  look(kind, state).mark);
    }
    return true;
}

void SheStyle::drawFrameLine(QPainter* painter, const QRect& rect) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->save();
    painter->setPen(frameColour());
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

bool SheStyle::drawMenuFrame(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    drawFrameLine(painter, option->rect);
    return true;
}

bool SheStyle::drawMenuPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(PE_PanelMenu, option, painter, widget);
    drawFrameLine(painter, option->rect);
    return true;
}

bool SheStyle::drawTabFrame(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    const Look& group = look(Kind::Group, enabledState(option));
    paintLook(painter, option->rect, Kind::Group, enabledState(option));
    // A group look without a border of its own (or an image, whose edge may be
    // faint) still shows where the pages end.
    if (!group.image.isEmpty() || !group.border.isValid() ||
        contrastRatio(group.border, fillUnder(look(Kind::Window, LookState::Normal))) < 1.5)
        drawFrameLine(painter, option->rect);
    return true;
}

bool SheStyle::drawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab || !(tab->features & QStyleOptionTab::HasFrame))
        return false;
    // Fusion fills the tabs of a tab widget from the button colour, which the
    // window text written on them is not made for: they are drawn as the tabs
    // of a lone tab bar are, on the window.
    QStyleOptionTab copy(*tab);
    copy.features &= ~QStyleOptionTab::TabFeatures(QStyleOptionTab::HasFrame);
    QProxyStyle::drawControl(CE_TabBarTabShape, &copy, painter, widget);
    return true;
}

bool SheStyle::drawTabClose(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    const QRect rect = option->rect;
    if (rect.width() < 4 || rect.height() < 4)
        return true;
    if (option->state & (State_MouseOver | State_Sunken) && (option->state & State_Enabled))
        paintLook(painter, rect, Kind::Button, option->state & State_Sunken ? LookState::Pressed : LookState::Hover);
    const Look& on = option->state & (State_MouseOver | State_Sunken) && (option->state & State_Enabled)
                         ? look(Kind::Button, option->state & State_Sunken ? LookState::Pressed : LookState::Hover)
                         : look(Kind::Label, enabledState(option));
    const qreal side = std::min(rect.width(), rect.height()) * 0.3;
    const QPointF c = QRectF(rect).center();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(on.text, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(c + QPointF(-side, -side), c + QPointF(side, side));
    painter->drawLine(c + QPointF(-side, side), c + QPointF(side, -side));
    return true;
}

bool SheStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin)
        return false;
    const LookState state = optionState(option, ownFocus_[int(Kind::Edit)]);
    if (spin->frame && (spin->subControls & SC_SpinBoxFrame)) {
        paintLook(painter, option->rect, Kind::Edit, state);
        if ((option->state & State_HasFocus) && state != LookState::Disabled && !ownFocus_[int(Kind::Edit)])
            drawRing(painter, shapeOf(Kind::Edit, option->rect), look(Kind::Edit, state));
    }
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return true;
    const Look& edit = look(Kind::Edit, state);
    const QRect up = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
    const QRect down = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
    const QRect buttons = (up | down).intersected(option->rect);
    if (buttons.isEmpty())
        return true;
    painter->setPen(mix(edit.border.isValid() ? edit.border : frameColour(), fillUnder(edit), 0.3));
    painter->drawLine(buttons.left(), buttons.top() + 2, buttons.left(), buttons.bottom() - 2);
    const struct {
        SubControl part;
        QRect rect;
        Qt::ArrowType arrow;
        QAbstractSpinBox::StepEnabledFlag step;
    } parts[] = {{SC_SpinBoxUp, up, Qt::UpArrow, QAbstractSpinBox::StepUpEnabled},
                 {SC_SpinBoxDown, down, Qt::DownArrow, QAbstractSpinBox::StepDownEnabled}};
    for (const auto& part : parts) {
        if (!(spin->subControls & part.part) || part.rect.isEmpty())
            continue;
        const bool active = (spin->activeSubControls & part.part) && (option->state & State_Enabled);
        if (active && (option->state & (State_Sunken | State_MouseOver)))
            paintLook(painter, part.rect.adjusted(1, 1, -1, -1), Kind::Button,
                      option->state & State_Sunken ? LookState::Pressed : LookState::Hover);
        // A step that cannot be taken shows dimmed.
        const bool can = (spin->stepEnabled & part.step) && (option->state & State_Enabled);
        // A step that cannot be taken shows dimmed, but still shows.
        const QColor under = shownUnder(Kind::Edit, state);
        const QColor colour = can ? edit.mark : readableOn(mix(edit.mark, under, 0.55), under, kDisabledTextContrast);
        if (spin->buttonSymbols == QAbstractSpinBox::PlusMinus) {
            const QPointF c = QRectF(part.rect).center();
            const qreal arm = std::max(1.0, std::min(part.rect.width(), part.rect.height()) / 4.0);
            painter->setPen(QPen(colour, 1.5));
            painter->drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
            if (part.part == SC_SpinBoxUp)
                painter->drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
        } else {
            drawArrow(painter, part.rect, part.arrow, colour);
        }
    }
    return true;
}

bool SheStyle::drawProgressGroove(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    paintLook(painter, option->rect, Kind::Edit, enabledState(option));
    return true;
}

std::optional<SheStyle::ProgressChunk> SheStyle::progressChunk(const QStyleOptionProgressBar* bar,
                                                               const QRect& contents) const
{
    if (bar->maximum <= bar->minimum)
        return std::nullopt;
    const LookState state = enabledState(bar);
    const Look& edit = look(Kind::Edit, state);
    const int inset = edit.border.isValid() ? std::max(1, edit.borderWidth) : 0;
    const QRect inside = contents.adjusted(inset, inset, -inset, -inset);
    const double done =
        std::clamp((double(bar->progress) - bar->minimum) / (double(bar->maximum) - bar->minimum), 0.0, 1.0);
    ProgressChunk chunk{inside, {}, false};
    if (bar->state & State_Horizontal) {
        chunk.rect.setWidth(int(inside.width() * done));
        if (bar->invertedAppearance != (bar->direction == Qt::RightToLeft))
            chunk.rect.moveRight(inside.right());
    } else {
        chunk.rect.setHeight(int(inside.height() * done));
        if (!bar->invertedAppearance)
            chunk.rect.moveBottom(inside.bottom());
    }
    // The chunk stands out from the groove: the selection look, or a colour that shows.
    const QColor groove = shownUnder(Kind::Edit, state);
    const Look& selection = look(Kind::Selection, state);
    chunk.selectionLook = contrastRatio(fillUnder(selection), groove) >= 1.5;
    chunk.colour = chunk.selectionLook ? shownUnder(Kind::Selection, state)
                                       : visibleOn(groove, {selection.border, look(Kind::Label, state).text}, 1.5);
    return chunk;
}

bool SheStyle::drawProgressChunk(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A bar that only shows it is busy keeps Fusion's moving chunk, which
    // sets a clip of its own: in a rectangle too small for it, nothing shows.
    if (!bar)
        return false;
    const std::optional<ProgressChunk> chunk = progressChunk(bar, option->rect);
    if (!chunk)
        return option->rect.width() < 4 || option->rect.height() < 4;
    if (chunk->rect.isEmpty())
        return true;
    if (chunk->selectionLook)
        paintLook(painter, chunk->rect, Kind::Selection, enabledState(option));
    else
        painter->fillRect(chunk->rect, chunk->colour);
    return true;
}

bool SheStyle::drawProgressText(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (!bar || bar->text.isEmpty())
        return false;
    const std::optional<ProgressChunk> chunk =
        progressChunk(bar, proxy()->subElementRect(SE_ProgressBarContents, bar, widget));
    if (!chunk)
        return false; // a busy bar's moving chunk is Fusion's, and so is the text over it
    // The text over the chunk is measured against the chunk, the rest against the groove.
    const LookState state = enabledState(option);
    const double ratio = state == LookState::Disabled ? kDisabledTextContrast : kTextContrast;
    const QColor overGroove = textColour(
        option, QPalette::Text, readableOn(look(Kind::Edit, state).text, shownUnder(Kind::Edit, state), ratio));
    const QColor overChunk = textColour(
        option, QPalette::HighlightedText,
        readableOn(look(Kind::Selection, state).text, chunk->colour,
                   chunk->selectionLook && !look(Kind::Selection, state).image.isEmpty() ? ratio + 0.5 : ratio));
    // Upright text in the middle of the bar; a standing bar turns it, as Fusion does.
    QRect area = bar->rect;
    QTransform turn;
    if (!(bar->state & State_Horizontal)) {
        area = QRect(area.left(), area.top(), area.height(), area.width());
        if (bar->bottomToTop) {
            turn.translate(0.0, area.width());
            turn.rotate(-90);
        } else {
            turn.translate(area.height(), 0.0);
            turn.rotate(90);
        }
    }
    const QRegion over = QRegion(chunk->rect).intersected(bar->rect);
    for (const auto& [region, colour] :
         {std::pair{over, overChunk}, std::pair{QRegion(bar->rect) - over, overGroove}}) {
        if (region.isEmpty())
            continue;
        painter->save();
        painter->setClipRegion(region, Qt::IntersectClip);
        painter->setTransform(turn, true);
        painter->setPen(colour);
        painter->drawText(area, bar->text, QTextOption(Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter));
        painter->restore();
    }
    return true;
}

QColor SheStyle::shownUnder(Kind kind, LookState state) const
{
    const QColor under = fillUnder(look(kind, state));
    // A faint image shows the window through it.
    return state == LookState::Disabled && dimmed_[int(kind)]
               ? mix(under, colourOf(look(Kind::Window, LookState::Normal)), 0.5)
               : under;
}

} // namespace she
