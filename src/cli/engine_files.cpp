#include "cli/engine_files.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString qssSelector(ButtonLook look)
{
    return QStringLiteral("QPushButton") + QLatin1String(lookRow(look).qssStates);
}

QStringList godotStates(ButtonLook look)
{
    return QString::fromLatin1(lookRow(look).godotStates).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The colour names Godot gives each state's caption.
QString godotColourName(const QString& state)
{
    return state == QLatin1String("normal") ? QStringLiteral("font_color") : QStringLiteral("font_color_") + state;
}

QString sides(const QMargins& m, const QString& unit)
{
    return QStringLiteral("%1%5 %2%5 %3%5 %4%5").arg(m.top()).arg(m.right()).arg(m.bottom()).arg(m.left()).arg(unit);
}

const CaptionLook* captionOf(const EngineButton& button, ButtonLook look)
{
    const auto at = std::find_if(button.caption.looks.begin(), button.caption.looks.end(),
                                 [look](const CaptionLook& one) { return one.look == look; });
    return at == button.caption.looks.end() ? nullptr : &*at;
}

QString godotNumber(qreal value)
{
    return QString::number(value, 'f', 1);
}

QString godotColour(const QColor& colour)
{
    return QStringLiteral("Color( %1, %2, %3, %4 )")
        .arg(QString::number(colour.redF(), 'g', 6), QString::number(colour.greenF(), 'g', 6),
             QString::number(colour.blueF(), 'g', 6), QString::number(colour.alphaF(), 'g', 6));
}
} // namespace

QString qtStyleSheet(const EngineButton& button, qreal scale)
{
    const auto at = std::find(button.scales.begin(), button.scales.end(), scale);
    const std::size_t index = at == button.scales.end() ? 0 : std::size_t(at - button.scales.begin());
    const QMargins slices = scaledMargins(button.margins, button.scales[index], button.size);
    QString sheet = QStringLiteral("/* Push buttons drawn from their pictures. Qt reads url() from the program's "
                                   "working folder. */\n");
    // Later rules win where several apply: the looks come in the order of their rank.
    std::vector<const EngineLook*> ranked;
    for (const EngineLook& look : button.looks)
        ranked.push_back(&look);
    std::stable_sort(ranked.begin(), ranked.end(), [](const EngineLook* a, const EngineLook* b) {
        return lookRow(a->look).rank < lookRow(b->look).rank;
    });
    for (const EngineLook* at : ranked) {
        const EngineLook& look = *at;
        const CaptionLook* caption = captionOf(button, look.look);
        sheet += QStringLiteral("\n%1 {\n").arg(qssSelector(look.look));
        sheet += QStringLiteral("    border-image: url(%1) %2 stretch;\n")
                     .arg(quoted(look.pictures[index]), sides(slices, QString()));
        sheet += QStringLiteral("    border-width: %1;\n").arg(sides(button.margins, QStringLiteral("px")));
        if (look.look == ButtonLook::Normal) {
            sheet += QStringLiteral("    min-width: 0;\n    min-height: 0;\n");
            sheet += QStringLiteral("    font-family: %1;\n    font-size: %2px;\n    font-weight: %3;\n")
                         .arg(quoted(button.caption.face))
                         .arg(button.caption.size)
                         .arg(button.caption.weight);
        }
        if (caption) {
            // The room inside the border, moved as the style moves its caption.
            const QMargins room =
                caption->padding - button.margins +
                QMargins(caption->offset.x(), caption->offset.y(), -caption->offset.x(), -caption->offset.y());
            const QMargins padding(std::max(room.left(), 0), std::max(room.top(), 0), std::max(room.right(), 0),
                                   std::max(room.bottom(), 0));
            sheet += QStringLiteral("    padding: %1;\n").arg(sides(padding, QStringLiteral("px")));
            sheet += QStringLiteral("    color: %1;\n").arg(caption->colour.name(QColor::HexArgb));
        }
        sheet += QStringLiteral("}\n");
    }
    return sheet;
}

QString godotTheme(const EngineButton& button)
{
    const qreal scale = button.scales.front();
    const QSize step = ((button.step.isEmpty() ? QSizeF(button.size) : QSizeF(button.step)) * scale).toSize();
    const QSize frame = (QSizeF(button.size) * scale).toSize();
    const QMargins margins = scaledMargins(button.margins, scale, button.size);

    // Every picture once, in the order of the looks.
    QStringList files;
    for (const EngineLook& look : button.looks) {
        if (!files.contains(look.pictures.front()))
            files << look.pictures.front();
    }
    QString resources;
    for (qsizetype i = 0; i < files.size(); ++i)
        resources += QStringLiteral("[ext_resource path=%1 type=\"Texture\" id=%2]\n").arg(quoted(files[i])).arg(i + 1);

    QString boxes;
    QString items;
    const EngineLook* normal = nullptr;
    for (const EngineLook& look : button.looks) {
        if (look.look == ButtonLook::Normal)
            normal = &look;
    }
    int box = 0;
    auto styleBox = [&](const EngineLook& look, const CaptionLook* caption) {
        ++box;
        boxes += QStringLiteral("[sub_resource type=\"StyleBoxTexture\" id=%1]\n").arg(box);
        boxes += QStringLiteral("texture = ExtResource( %1 )\n").arg(files.indexOf(look.pictures.front()) + 1);
        boxes += QStringLiteral("region_rect = Rect2( 0, %1, %2, %3 )\n")
                     .arg(look.frame * step.height())
                     .arg(frame.width())
                     .arg(frame.height());
        boxes += QStringLiteral("margin_left = %1\nmargin_right = %2\nmargin_top = %3\nmargin_bottom = %4\n")
                     .arg(godotNumber(margins.left()), godotNumber(margins.right()), godotNumber(margins.top()),
                          godotNumber(margins.bottom()));
        if (caption) {
            const QMargins padding = scaledMargins(caption->padding, scale, button.size);
            const QPoint offset = (QPointF(caption->offset) * scale).toPoint();
            boxes += QStringLiteral("content_margin_left = %1\ncontent_margin_right = %2\n"
                                    "content_margin_top = %3\ncontent_margin_bottom = %4\n")
                         .arg(godotNumber(padding.left() + offset.x()), godotNumber(padding.right() - offset.x()),
                              godotNumber(padding.top() + offset.y()), godotNumber(padding.bottom() - offset.y()));
        }
        boxes += QLatin1Char('\n');
        return box;
    };
    QStringList given;
    for (const EngineLook& look : button.looks) {
        // A state two looks give is drawn from the first: pressed from the pressed look, not the checked one.
        QStringList states = godotStates(look.look);
        states.removeIf([&](const QString& state) { return given.contains(state); });
        if (states.isEmpty())
            continue;
        const CaptionLook* caption = captionOf(button, look.look);
        const int id = styleBox(look, caption);
        for (const QString& state : states) {
            given << state;
            items += QStringLiteral("Button/styles/%1 = SubResource( %2 )\n").arg(state).arg(id);
            if (caption)
                items +=
                    QStringLiteral("Button/colors/%1 = %2\n").arg(godotColourName(state), godotColour(caption->colour));
        }
    }
    // A state of the basic looks without a look of its own shows the normal
    // one, as a style sheet does; the focus, and a checked button under the
    // pointer, Godot draws itself where it is given no picture.
    if (normal) {
        const CaptionLook* caption = captionOf(button, ButtonLook::Normal);
        for (const LookRow& row : basicLooks()) {
            for (const QString& state : godotStates(row.look)) {
                if (given.contains(state))
                    continue;
                const int id = styleBox(*normal, caption);
                items += QStringLiteral("Button/styles/%1 = SubResource( %2 )\n").arg(state).arg(id);
                if (caption)
                    items += QStringLiteral("Button/colors/%1 = %2\n")
                                 .arg(godotColourName(state), godotColour(caption->colour));
            }
        }
    }
    // The caption's face, read by Godot from the file beside the theme.
    int fontSteps = 0;
    if (!button.fontFile.isEmpty()) {
        resources += QStringLiteral("[ext_resource path=%1 type=\"DynamicFontData\" id=%2]\n")
                         .arg(quoted(button.fontFile))
                         .arg(files.size() + 1);
        boxes +=
            QStringLiteral("[sub_resource type=\"DynamicFont\" id=%1]\nsize = %2\nfont_data = ExtResource( %3 )\n\n")
                .arg(box + 1)
                .arg(std::max(1, int(std::lround(button.caption.size * scale))))
                .arg(files.size() + 1);
        items += QStringLiteral("Button/fonts/font = SubResource( %1 )\n").arg(box + 1);
        fontSteps = 2;
    }
    return QStringLiteral("[gd_resource type=\"Theme\" load_steps=%1 format=2]\n\n")
               .arg(files.size() + box + fontSteps + 1) +
           resources + QLatin1Char('\n') + boxes + QStringLiteral("[resource]\n") + items;
}
