#pragma once
// The painter: a Qt style that draws every kind of the style model over Fusion,
// which supplies the geometry and whatever the model has no kind for.

#include "model.h"
#include "tracker.h"

#include <QProxyStyle>
#include <array>
#include <map>

namespace she {

class SheStyle : public QProxyStyle {
public:
    explicit SheStyle(StyleModel model);

    const Look& look(Kind kind, LookState state) const;
    // The application palette the style gives, and the one of item views.
    QPalette standardPalette() const override;
    QPalette itemViewPalette() const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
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
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LookState buttonState(const QStyleOption* option, const QWidget* widget) const;
    // Draws a look into a rectangle, through the pixmap cache.
    void paintLook(QPainter* painter, const QRect& rect, Kind kind, LookState state) const;
    void drawLook(QPainter* painter, const QRect& rect, const Look& look) const;
    void drawFocusFallback(QPainter* painter, const QRect& rect, Kind kind, const QColor& colour) const;
    void drawPushButtonLabel(const QStyleOption* option, QPainter* painter, LookState state) const;
    void drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round) const;
    QColor colourOf(const Look& look) const;
    const QPixmap& pixmap(const QString& image) const;
    QColor backdropOf(const QWidget* widget) const;

    StyleModel model_;
    std::array<Look, std::size_t(kKindCount) * kLookStateCount> looks_;
    std::array<bool, kKindCount> ownFocus_{};
    mutable std::map<QString, QPixmap> pixmaps_;
    quint64 id_;
    ButtonTracker* tracker_;
};

} // namespace she
