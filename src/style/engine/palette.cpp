// The palettes a style gives the application and its item views, drawn from
// the looks for the parts Fusion paints on its own.

#include "style/engine/paint.h"
#include "style/engine/style.h"

#include <algorithm>

namespace she {

namespace {
// Fusion shades what it paints from the palette a little lighter or darker,
// so the palette's text keeps some room above the contrast the looks keep.
constexpr double kPaletteContrast = 5.0;
constexpr double kPaletteDisabledContrast = 3.6;

// The colour Fusion paints the parts it draws from the button colour (header
// sections, tool buttons): lighter, and less saturated.
QColor fusionShade(const QColor& button)
{
    QColor shade = button.lighter(100 + std::max(1, (180 - qGray(button.rgb())) / 6));
    shade.setHsv(shade.hue(), int(shade.saturation() * 0.75), shade.value());
    return shade;
}

void keepReadable(QPalette& palette)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto& [text, under] : pairs) {
        QColor on =
            readableOn(palette.color(QPalette::Active, text), palette.color(QPalette::Active, under), kPaletteContrast);
        // A white caption on a strong button colour would hardly show on Fusion's paler shade of it.
        if (text == QPalette::ButtonText)
            on = readableOn(on, fusionShade(palette.color(QPalette::Active, under)), kPaletteContrast);
        palette.setColor(QPalette::Active, text, on);
        palette.setColor(QPalette::Inactive, text, on);
        QColor off = readableOn(palette.color(QPalette::Disabled, text), palette.color(QPalette::Disabled, under),
                                kPaletteDisabledContrast);
        // Disabled text that came out as the enabled one still looks dimmed.
        if (off == on)
            off = readableOn(mix(on, palette.color(QPalette::Disabled, under), 0.35),
                             palette.color(QPalette::Disabled, under), kPaletteDisabledContrast);
        palette.setColor(QPalette::Disabled, text, off);
    }
}
} // namespace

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
    const QColor baseOff = disabledColour(Kind::Edit);
    palette.setColor(QPalette::Disabled, QPalette::Base, baseOff.isValid() ? baseOff : base);
    const Look& selectionOff = look(Kind::Selection, LookState::Disabled);
    if (disabledColour(Kind::Button).isValid())
        palette.setColor(QPalette::Disabled, QPalette::Button, disabledColour(Kind::Button));
    if (disabledColour(Kind::Selection).isValid())
        palette.setColor(QPalette::Disabled, QPalette::Highlight, disabledColour(Kind::Selection));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, selectionOff.text);

    // The lines of frames Qt draws from the palette show on the window.
    const QColor frame = frameColour();
    const QColor light = window.lightness() < 128 ? mix(window, Qt::white, 0.35) : mix(window, Qt::white, 0.8);
    palette.setColor(QPalette::All, QPalette::Light, light);
    palette.setColor(QPalette::All, QPalette::Midlight, mix(light, window, 0.5));
    palette.setColor(QPalette::All, QPalette::Dark, frame);
    palette.setColor(QPalette::All, QPalette::Mid, mix(frame, window, 0.35));
    palette.setColor(QPalette::All, QPalette::Shadow, window.lightness() < 128 ? frame : mix(frame, Qt::black, 0.4));
    keepReadable(palette);
    return palette;
}

QColor SheStyle::frameColour() const
{
    const QColor window = colourOf(look(Kind::Window, LookState::Normal));
    const Look& edit = look(Kind::Edit, LookState::Normal);
    const Look& button = look(Kind::Button, LookState::Normal);
    return visibleOn(window, {edit.border, button.border, mix(look(Kind::Label, LookState::Normal).text, window, 0.4)},
                     1.8);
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
    if (disabledColour(Kind::List).isValid())
        palette.setColor(QPalette::Disabled, QPalette::Base, disabledColour(Kind::List));
    // Programs paint panels of their own in a view with its button colour under its text (the
    // headings of a widget box): there the button colour keeps its hue and lets the text read.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const double ratio = group == QPalette::Disabled ? kPaletteDisabledContrast : kPaletteContrast;
        const QColor text = palette.color(group, QPalette::Text);
        const QColor label = palette.color(group, QPalette::WindowText);
        const QColor under = palette.color(group, QPalette::Base);
        QColor button = palette.color(group, QPalette::Button);
        for (int step = 1; step <= 10 && std::min(contrastRatio(text, button), contrastRatio(label, button)) < ratio;
             ++step)
            button = mix(palette.color(group, QPalette::Button), under, step / 10.0);
        palette.setColor(group, QPalette::Button, button);
    }
    keepReadable(palette);
    return palette;
}

} // namespace she
