// Line edits, combo boxes and item views.

#include "paint.h"
#include "style.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOption>

namespace she {

bool SheStyle::drawLineEditPanel(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (!frame || frame->lineWidth <= 0)
        return false;
    const LookState state = optionState(option, ownFocus_[int(Kind::Edit)]);
    paintLook(painter, option->rect, Kind::Edit, state);
    if ((option->state & State_HasFocus) && state != LookState::Disabled && !ownFocus_[int(Kind::Edit)]) {
        // Without a focus look of its own, a focused box gets a ring in the selection colour.
        painter->setPen(colourOf(look(Kind::Selection, LookState::Normal)));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    return true;
}

bool SheStyle::drawLineEditFrame(const QStyleOption* /*option*/, QPainter* /*painter*/, const QWidget* /*widget*/) const
{
    return true; // the panel draws the whole box
}

bool SheStyle::drawItemViewFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (!qobject_cast<const QAbstractItemView*>(widget))
        return false;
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
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        copy.palette.setColor(group, QPalette::Text, look(Kind::List, state).text);
        copy.palette.setColor(group, QPalette::HighlightedText, look(Kind::Selection, state).text);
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
    const QColor text = look(kind, optionState(option, false)).text;
    copy.palette.setColor(QPalette::ButtonText, text);
    copy.palette.setColor(QPalette::Text, text);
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
    if (combo->subControls & SC_ComboBoxArrow)
        drawArrow(painter, proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget), Qt::DownArrow,
                  look(kind, state).mark);
    return true;
}

} // namespace she
