// The palettes a style gives the application and its item views, drawn from
// the looks for the parts Fusion paints on its own.

#include "paint.h"
#include "style.h"

namespace she {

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

} // namespace she
