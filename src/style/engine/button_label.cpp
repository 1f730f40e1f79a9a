// A push button's icon and caption: where each stands, the caption's face, and
// the room the two need (which a picture of a button asks for its size).

#include "render/picture_hints.h"
#include "style/engine/style.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOption>
#include <QVariantMap>
#include <cmath>

namespace she {

namespace {
constexpr int kIconGap = 4; // between an icon and its caption

enum class IconPlace { Left, Right, Top, Only };

IconPlace iconPlace(const QStyleOption* option, const QWidget* widget)
{
    const QObject* owner = widget ? static_cast<const QObject*>(widget) : (option ? option->styleObject : nullptr);
    const QString place = owner ? owner->property(kIconPositionProperty).toString() : QString();
    if (place == QLatin1String("right"))
        return IconPlace::Right;
    if (place == QLatin1String("top"))
        return IconPlace::Top;
    if (place == QLatin1String("only"))
        return IconPlace::Only;
    return IconPlace::Left;
}
} // namespace

QFont SheStyle::labelFont(const QFont& given, const Look& chosen, const QStyleOption* option,
                          const QWidget* widget) const
{
    QFont font = captionFont(given, chosen, styleFaceFor(option, widget));
    const QObject* owner = widget ? static_cast<const QObject*>(widget) : (option ? option->styleObject : nullptr);
    const qreal scale = owner ? owner->property(kCaptionScaleProperty).toReal() : 0;
    if (scale > 0 && scale < 1) {
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
        else
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    }
    return font;
}

QString SheStyle::drawLabelIcon(const QStyleOptionButton* button, QPainter* painter, QRect& area,
                                const QFontMetrics& metrics, const QColor& colour, LookState state,
                                const QWidget* widget) const
{
    const IconPlace place = iconPlace(button, widget);
    QString text = place == IconPlace::Only ? QString() : button->text;
    const QSize icon = button->iconSize;
    const QIcon::Mode mode = state == LookState::Disabled ? QIcon::Disabled : QIcon::Normal;
    QRect at;
    switch (place) {
    case IconPlace::Left: {
        // As a widget's icon always stood: the two centred together, the icon first.
        const int textWidth = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + kIconGap;
        at = QRect(area.center().x() - (icon.width() + textWidth) / 2, area.center().y() - icon.height() / 2 + 1,
                   icon.width(), icon.height());
        area.setLeft(at.right() + kIconGap);
        if (!text.isEmpty())
            area.setWidth(textWidth);
        break;
    }
    case IconPlace::Right: {
        const int textWidth = text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, text).width() + kIconGap;
        const int left = area.center().x() - (icon.width() + textWidth) / 2;
        at = QRect(left + textWidth, area.center().y() - icon.height() / 2, icon.width(), icon.height());
        if (!text.isEmpty())
            area = QRect(left, area.top(), textWidth, area.height());
        break;
    }
    case IconPlace::Top: {
        const int textHeight = text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, text).height() + kIconGap;
        const int top = area.center().y() - (icon.height() + textHeight) / 2 + 1;
        at = QRect(area.center().x() - icon.width() / 2 + 1, top, icon.width(), icon.height());
        if (!text.isEmpty())
            area = QRect(area.left(), top + icon.height() + kIconGap, area.width(), textHeight - kIconGap);
        break;
    }
    case IconPlace::Only:
        at = QRect(area.center().x() - icon.width() / 2 + 1, area.center().y() - icon.height() / 2 + 1, icon.width(),
                   icon.height());
        break;
    }
    // The icon is handed the caption's colour in the pen, for an icon drawn in it.
    painter->setPen(colour);
    button->icon.paint(painter, at, Qt::AlignCenter, mode, QIcon::Off);
    return text;
}

QVariantMap SheStyle::captionNeeds(const QStyleOptionButton* button, const QFont& given) const
{
    const LookState state = buttonState(button, nullptr);
    const Look& chosen = buttonLook(button, state);
    const QFontMetrics metrics(labelFont(given, chosen, button, nullptr));
    const IconPlace place = iconPlace(button, nullptr);
    const bool hasIcon = !button->icon.isNull() && button->iconSize.isValid();
    const QString text = place == IconPlace::Only && hasIcon ? QString() : button->text;
    QSize block = text.isEmpty() ? QSize(0, hasIcon ? 0 : metrics.height())
                                 : metrics.size(Qt::TextShowMnemonic, text) + QSize(2, 0);
    if (hasIcon) {
        const QSize icon = button->iconSize;
        const int gap = text.isEmpty() ? 0 : kIconGap;
        if (place == IconPlace::Top)
            block = QSize(std::max(block.width(), icon.width()), block.height() + gap + icon.height() + 1);
        else
            block = QSize(block.width() + gap + icon.width() + (text.isEmpty() ? 0 : kIconGap),
                          std::max(block.height(), icon.height() + 2));
    }
    // The caption's room lies a fixed way inside any rectangle: what a large one loses around it.
    const QRect probe(0, 0, kMaxSize, kMaxSize);
    const QRect area = captionArea(probe, chosen);
    const QSize around = probe.size() - area.size();
    const QMargins reach = reach_[std::size_t(Kind::Button)];
    QSize minimum;
    if (chosen.minWidth > 0 || chosen.minHeight > 0)
        minimum = QSize(int(std::ceil(chosen.minWidth)), int(std::ceil(chosen.minHeight))) +
                  QSize(reach.left() + reach.right(), reach.top() + reach.bottom());
    return {{QStringLiteral("caption"), block + around},
            {QStringLiteral("minimum"), minimum},
            {QStringLiteral("padded"), chosen.padding.has_value()},
            {QStringLiteral("face"), captionFont(given, chosen, styleFaceFor(button, nullptr))}};
}

int SheStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const
{
    if (hint == kCaptionNeedsHint) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        auto* answer = qstyleoption_cast<QStyleHintReturnVariant*>(data);
        if (!button || !answer)
            return 0;
        answer->variant = captionNeeds(button, answer->variant.value<QFont>());
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, data);
}

} // namespace she
