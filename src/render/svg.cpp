#include "render/svg.h"

#include <QBuffer>
#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {
// One unit of the document is one pixel of the button, whatever the screen says.
constexpr int kDocumentDpi = 96;

// One run of a caption as the painter hands it to its device: where its
// baseline starts, in the painter's coordinates, and how it is shaped.
struct CaptionRun {
    QPointF at;
    QFont font;
    QString text;
    qreal width = 0;
};

// A paint engine that keeps the caption runs and draws nothing else.
class RunRecorder : public QPaintEngine {
public:
    RunRecorder() : QPaintEngine(AllFeatures) {}
    std::vector<CaptionRun> runs;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        runs.push_back({p, item.font(), item.text(), item.width()});
    }
    Type type() const override { return User; }
};

// A device of the document's measures for the recorder, so the style lays the
// caption out as it does in the document.
class RunDevice : public QPaintDevice {
public:
    explicit RunDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<CaptionRun>& runs() { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / kDocumentDpi);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / kDocumentDpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDocumentDpi;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable RunRecorder engine_;
};

QString svgNumber(qreal value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0)
                d += QLatin1Char('Z');
            d += QLatin1Char('M') + svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
        } else if (e.isLineTo()) {
            d += QLatin1Char('L') + svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(svgNumber(e.x), svgNumber(e.y), svgNumber(c2.x), svgNumber(c2.y), svgNumber(end.x),
                          svgNumber(end.y));
            i += 2;
        }
    }
    if (!d.isEmpty())
        d += QLatin1Char('Z');
    return d;
}

// A family as a CSS string in an XML attribute.
QString cssFamily(const QString& family)
{
    QString quoted = family;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return (QLatin1Char('\'') + quoted + QLatin1Char('\'')).toHtmlEscaped();
}

// The face that drew the run first, then the faces it was asked for, a face
// every Debian system has, and the generic family of its kind.
QString familyList(const QFont& font)
{
    QStringList families{QFontInfo(font).family()};
    for (const QString& family : font.families()) {
        if (!family.isEmpty() && !families.contains(family, Qt::CaseInsensitive))
            families << family;
    }
    const QString used = families.constFirst();
    static const QRegularExpression serifNames(QStringLiteral(R"((?<!Sans )Serif|Ming|Song|宋|明)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const bool serif = font.styleHint() == QFont::Serif || serifNames.match(used).hasMatch();
    const bool mono = font.styleHint() == QFont::Monospace || font.fixedPitch() || QFontInfo(font).fixedPitch();
    const QString standIn = QLatin1String(mono ? "DejaVu Sans Mono" : serif ? "DejaVu Serif" : "DejaVu Sans");
    if (!families.contains(standIn, Qt::CaseInsensitive))
        families << standIn;
    QStringList written;
    for (const QString& family : families)
        written << cssFamily(family);
    written << QLatin1String(mono ? "monospace" : serif ? "serif" : "sans-serif");
    return written.join(QStringLiteral(", "));
}

struct TextElement {
    qsizetype start = 0;
    qsizetype length = 0;
    QString before; // the attributes before x
    QPointF at;
    QString after; // the attributes after the family
    QString content;
};

// The caption's text elements: each line of a caption written as one element
// centred on its middle in the faces that drew it, or as the outline of its
// glyphs. The generator writes one element for each run the painter draws, in
// the order drawn, so the runs of the recorder say what each holds.
QString rewriteCaptions(QString text, const std::vector<CaptionRun>& runs, SvgCaptions captions)
{
    static const QRegularExpression element(
        QStringLiteral(R"re(<text ([^>]*?)x="([-0-9.e]+)" y="([-0-9.e]+)" font-family="[^"]*"([^>]*)>(.*?)</text>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<TextElement> elements;
    for (const QRegularExpressionMatch& match : element.globalMatch(text))
        elements.push_back({match.capturedStart(), match.capturedLength(), match.captured(1),
                            QPointF(match.captured(2).toDouble(), match.captured(3).toDouble()), match.captured(4),
                            match.captured(5)});
    const std::size_t count = std::min(elements.size(), runs.size());
    auto same = [](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
    };
    // Elements that belong to the recorded runs, gathered into lines: runs on one
    // baseline in one font and colour, each starting where the last ends, with
    // nothing but space between their elements.
    std::vector<std::pair<std::size_t, std::size_t>> lines; // first, one past the last
    for (std::size_t i = 0; i < count && same(elements[i].at, runs[i].at); ++i) {
        if (!lines.empty()) {
            const std::size_t last = lines.back().second - 1;
            const qsizetype gapStart = elements[last].start + elements[last].length;
            const bool adjoining = text.mid(gapStart, elements[i].start - gapStart).trimmed().isEmpty() &&
                                   elements[i].before == elements[last].before &&
                                   elements[i].after == elements[last].after && runs[i].font == runs[last].font &&
                                   std::abs(runs[i].at.y() - runs[last].at.y()) < 0.01 &&
                                   std::abs(runs[last].at.x() + runs[last].width - runs[i].at.x()) < 0.5;
            if (adjoining) {
                lines.back().second = i + 1;
                continue;
            }
        }
        lines.emplace_back(i, i + 1);
    }
    static const QRegularExpression fill(QStringLiteral(R"re(fill="[^"]*"(?: fill-opacity="[^"]*")?)re"));
    // From the last, so that earlier places in the text stay where they are.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const TextElement& first = elements[line->first];
        const TextElement& last = elements[line->second - 1];
        QString written;
        if (captions == SvgCaptions::Paths) {
            QPainterPath outline;
            for (std::size_t i = line->first; i < line->second; ++i)
                outline.addText(runs[i].at, runs[i].font, runs[i].text);
            const QRegularExpressionMatch colour = fill.match(first.before);
            written =
                QStringLiteral(R"(<path %1 stroke="none" fill-rule="%2" d="%3"/>)")
                    .arg(colour.hasMatch() ? colour.captured(0) : QStringLiteral(R"(fill="#000000")"),
                         outline.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero") : QStringLiteral("evenodd"),
                         pathData(outline));
        } else {
            QString content;
            for (std::size_t i = line->first; i < line->second; ++i)
                content += elements[i].content;
            const CaptionRun& end = runs[line->second - 1];
            const qreal middle = (runs[line->first].at.x() + end.at.x() + end.width) / 2;
            written = QStringLiteral(R"(<text %1x="%2" y="%3" text-anchor="middle" font-family="%4"%5>%6</text>)")
                          .arg(first.before, svgNumber(middle), svgNumber(first.at.y()),
                               familyList(runs[line->first].font), first.after, content);
        }
        text.replace(first.start, last.start + last.length - first.start, written);
    }
    return text;
}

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

QByteArray renderButtonSvg(const ButtonPicture& picture, SvgCaptions captions)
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
    generator.setResolution(kDocumentDpi);
    generator.setTitle(picture.caption);
    QPainter painter(&generator);
    if (picture.background && picture.background->alpha() == 255)
        painter.fillRect(QRect(QPoint(0, 0), picture.size), *picture.background);
    ButtonPicture atOne = picture;
    atOne.scale = 1;
    paintButton(&painter, atOne);
    painter.end();
    // The caption's runs, drawn again the same way on a device that keeps them.
    RunDevice runDevice(picture.size);
    QPainter runPainter(&runDevice);
    paintButton(&runPainter, atOne);
    runPainter.end();
    // The generator measures the page in millimetres, which rounds to a pixel
    // more or less; the button's own pixels say it exactly.
    static const QRegularExpression measures(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
    QString text = QString::fromUtf8(document);
    const QRegularExpressionMatch found = measures.match(text);
    if (found.hasMatch())
        text.replace(
            found.capturedStart(), found.capturedLength(),
            QStringLiteral(R"(<svg width="%1px" height="%2px")").arg(picture.size.width()).arg(picture.size.height()));
    return overlapPieces(rewriteCaptions(text, runDevice.runs(), captions)).toUtf8();
}
