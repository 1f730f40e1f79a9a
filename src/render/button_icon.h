#pragma once
// An icon beside a button's caption, from an SVG or a PNG file's bytes. An SVG
// is drawn anew at whatever size and scale it is painted, so it stays sharp,
// and what it draws in currentColor takes the colour it is handed (the
// caption's); a bitmap is drawn as it is.

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

class ButtonIcon {
public:
    // The icon in the bytes; nothing, with the reason in why, for bytes that are
    // neither an SVG document nor a PNG picture, or a picture too large.
    static std::shared_ptr<const ButtonIcon> fromBytes(const QByteArray& bytes, QString* why);

    bool isSvg() const { return svg_; }
    // Whether it draws in the colour it is handed (an SVG's currentColor).
    bool takesColour() const { return coloured_; }
    // Width over height of its picture (1 for an SVG that names no size).
    qreal aspect() const;
    // Paints the icon into rect; faded halves it.
    void paint(QPainter* painter, const QRectF& rect, const QColor& colour, bool faded) const;
    // A QIcon that paints this icon, taking the colour from the painter's pen.
    // In its Disabled mode an icon that does not take the colour is faded,
    // unless the painter fades already (a look that fades as a whole).
    static QIcon asIcon(const std::shared_ptr<const ButtonIcon>& icon);
    // The size, at most side square, that the icon fills keeping its proportions.
    QSize fitted(int side) const;

private:
    ButtonIcon() = default;
    QByteArray document_; // an SVG's text
    QImage image_;        // a bitmap's pixels
    QSizeF natural_;
    bool svg_ = false;
    bool coloured_ = false; // the SVG draws in currentColor somewhere
};
