// Group boxes: the frame, the title in its gap, the check box of a checkable one.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <QPainter>
#include <QStyleOption>

namespace she {

bool SheStyle::drawGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* /*widget*/) const
{
    paintLook(painter, option->rect, Kind::Group, enabledState(option));
    return true;
}

bool SheStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group)
        return false;
    const LookState state = option->state & State_Enabled ? LookState::Normal : LookState::Disabled;
    const bool titled = (group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty();
    // The frame line runs through the middle of the title, which sits in a gap
    // of it near the left: the layout of the window places its units for that.
    // A check box or another alignment than the left takes Fusion's place for the title.
    const QFontMetrics& metrics = group->fontMetrics;
    const bool checkable = group->subControls & SC_GroupBoxCheckBox;
    const QRect title = checkable || !(group->textAlignment & Qt::AlignLeft)
                            ? proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget)
                            : QRect(group->rect.left() + 8, group->rect.top(),
                                    metrics.horizontalAdvance(group->text) + 4, metrics.height());
    if (group->subControls & SC_GroupBoxFrame) {
        painter->save();
        if (titled)
            painter->setClipRegion(QRegion(group->rect) - QRegion(title));
        paintLook(painter, group->rect.adjusted(0, titled ? metrics.height() / 2 : 0, 0, 0), Kind::Group, state);
        painter->restore();
    }
    if (titled) {
        painter->setPen(group->textColor != palette_.color(QPalette::WindowText) && group->textColor.isValid()
                            ? group->textColor
                            : look(Kind::GroupTitle, state).text);
        painter->drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, group->text);
    }
    if (group->subControls & SC_GroupBoxCheckBox) {
        QStyleOptionButton box;
        box.QStyleOption::operator=(*group);
        box.rect = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget);
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
        // Its focus, however it came, around the box and the title.
        if ((option->state & State_HasFocus) && (option->state & State_Enabled))
            drawFocusLine(painter, (box.rect | title).adjusted(-2, -1, 2, 1).intersected(group->rect),
                          option->palette.color(QPalette::Window));
    }
    return true;
}

} // namespace she
