#include "render/svg.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct Piece {
    qsizetype start = 0; // the whole element in the text
    qsizetype length = 0;
    QRectF rect;
    QString between; // the attributes between the rectangle and the data
    QImage image;
    QString after; // the attributes after the data
};

// One more row or column at the edge, a copy of the last.
QImage withEdge(const QImage& image, bool right, bool below)
{
    QImage grown(image.width() + (right ? 1 : 0), image.height() + (below ? 1 : 0), QImage::Format_ARGB32);
    grown.fill(Qt::transparent);
    QPainter painter(&grown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    if (right)
        painter.drawImage(QPoint(image.width(), 0), image, QRect(image.width() - 1, 0, 1, image.height()));
    if (below)
        painter.drawImage(QPoint(0, image.height()), grown, QRect(0, image.height() - 1, grown.width(), 1));
    painter.end();
    return grown;
}

// The pieces of a nine-sliced image meet edge to edge; drawn at a fractional
// zoom, each edge is smoothed on its own and a light seam shows through where
// they meet. Each piece that has a neighbour after it, to its right or below,
// reaches a pixel under that neighbour, so the later piece covers the seam.
// Pieces are drawn left column first, top to bottom, so the neighbour comes
// later.
QString overlapPieces(QString text)
{
    constexpr qreal kFurthestCopy = 4;
    static const QRegularExpression element(QStringLiteral(
        R"re(<image x="([-0-9.e]+)" y="([-0-9.e]+)" width="([-0-9.e]+)" height="([-0-9.e]+)"([^>]*?)xlink:href="data:image/png;base64,([^"]*)"([^>]*)/>)re"));
    std::vector<Piece> pieces;
    for (const QRegularExpressionMatch& match : element.globalMatch(text)) {
        pieces.push_back({match.capturedStart(), match.capturedLength(),
                          QRectF(match.captured(1).toDouble(), match.captured(2).toDouble(),
                                 match.captured(3).toDouble(), match.captured(4).toDouble()),
                          match.captured(5), QImage::fromData(QByteArray::fromBase64(match.captured(6).toLatin1())),
                          match.captured(7)});
    }
    auto near = [](qreal a, qreal b) { return std::abs(a - b) < 1e-6; };
    auto overlapping = [](qreal a0, qreal a1, qreal b0, qreal b1) { return a0 < b1 && b0 < a1; };
    // From the last, so that earlier places in the text stay where they are.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        const QRectF r = piece->rect;
        if (piece->image.isNull())
            continue;
        const bool right = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
            return near(other.rect.left(), r.right()) &&
                   overlapping(other.rect.top(), other.rect.bottom(), r.top(), r.bottom());
        });
        const bool below = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
            return near(other.rect.top(), r.bottom()) &&
                   overlapping(other.rect.left(), other.rect.right(), r.left(), r.right());
        });
        if (!right && !below)
            continue;
        // A copy of the piece's edge pixels, drawn at the piece's own scale, so
        // that nothing it shows moves; a piece stretched so far that one pixel
        // would reach across most of its neighbour is stretched a pixel instead.
        const qreal across = r.width() / piece->image.width();
        const qreal down = r.height() / piece->image.height();
        const bool copyRight = right && across <= kFurthestCopy;
        const bool copyBelow = below && down <= kFurthestCopy;
        const qreal width = r.width() + (copyRight ? across : right ? std::min(1.0, r.width() / 4) : 0.0);
        const qreal height = r.height() + (copyBelow ? down : below ? std::min(1.0, r.height() / 4) : 0.0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!withEdge(piece->image, copyRight, copyBelow).save(&buffer, "PNG"))
            continue;
        text.replace(
            piece->start, piece->length,
            QStringLiteral(
                R"re(<image x="%1" y="%2" width="%3" height="%4"%5xlink:href="data:image/png;base64,%6"%7/>)re")
                .arg(r.x())
                .arg(r.y())
                .arg(width)
                .arg(height)
                .arg(piece->between, QString::fromLatin1(png.toBase64()), piece->after));
    }
    return text;
}
} // namespace

QByteArray renderButtonSvg(const ButtonPicture& picture)
{
    if (picture.size.isEmpty())
        return {};
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size);
    generator.setViewBox(QRect(QPoint(0, 0), picture.size));
    // One unit of the document is one pixel of the button, whatever the screen says.
    generator.setResolution(96);
    generator.setTitle(picture.caption);
    QPainter painter(&generator);
    if (picture.background && picture.background->alpha() == 255)
        painter.fillRect(QRect(QPoint(0, 0), picture.size), *picture.background);
    ButtonPicture atOne = picture;
    atOne.scale = 1;
    paintButton(&painter, atOne);
    painter.end();
    // The generator measures the page in millimetres, which rounds to a pixel
    // more or less; the button's own pixels say it exactly.
    static const QRegularExpression measures(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
    QString text = QString::fromUtf8(document);
    const QRegularExpressionMatch found = measures.match(text);
    if (found.hasMatch())
        text.replace(
            found.capturedStart(), found.capturedLength(),
            QStringLiteral(R"(<svg width="%1px" height="%2px")").arg(picture.size.width()).arg(picture.size.height()));
    return overlapPieces(text).toUtf8();
}
