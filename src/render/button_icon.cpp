#include "render/button_icon.h"

#include "platform/limits.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {
// An icon's bitmap, decoded: larger ones are refused, as no button is wider.
constexpr int kMaxIconSide = kMaxButtonSide;

const QRegularExpression& currentColour()
{
    static const QRegularExpression pattern(QStringLiteral("currentcolor"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool looksLikeSvg(const QByteArray& bytes)
{
    // An XML document whose first element is <svg>.
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("svg");
    }
    return false;
}

class IconEngine : public QIconEngine {
public:
    explicit IconEngine(std::shared_ptr<const ButtonIcon> icon) : icon_(std::move(icon)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        // An icon in the caption's colour is disabled as the caption is; another is faded, unless the
        // look fades as a whole, and it with it.
        icon_->paint(painter, rect, painter->pen().color(),
                     mode == QIcon::Disabled && painter->opacity() >= 1 && !icon_->takesColour());
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return icon_->fitted(std::min(size.width(), size.height()));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new IconEngine(icon_); }

private:
    std::shared_ptr<const ButtonIcon> icon_;
};
} // namespace

std::shared_ptr<const ButtonIcon> ButtonIcon::fromBytes(const QByteArray& bytes, QString* why)
{
    std::shared_ptr<ButtonIcon> icon(new ButtonIcon);
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (size.width() > kMaxIconSide || size.height() > kMaxIconSide) {
            *why = QStringLiteral("is a picture of %1x%2 pixels; an icon may be at most %3x%3")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kMaxIconSide);
            return nullptr;
        }
        icon->image_ = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (icon->image_.isNull()) {
            *why = QStringLiteral("is no PNG picture that can be read (%1)").arg(reader.errorString());
            return nullptr;
        }
        icon->natural_ = icon->image_.size();
        return icon;
    }
    if (!looksLikeSvg(bytes)) {
        *why = QStringLiteral("is neither an SVG document nor a PNG picture");
        return nullptr;
    }
    const QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        *why = QStringLiteral("is an SVG document that cannot be drawn");
        return nullptr;
    }
    icon->svg_ = true;
    icon->document_ = bytes;
    icon->coloured_ = QString::fromUtf8(bytes).contains(currentColour());
    icon->natural_ = renderer.viewBoxF().size();
    return icon;
}

qreal ButtonIcon::aspect() const
{
    return natural_.width() > 0 && natural_.height() > 0 ? natural_.width() / natural_.height() : 1;
}

QSize ButtonIcon::fitted(int side) const
{
    const qreal ratio = aspect();
    return ratio >= 1 ? QSize(side, std::max(1, int(std::lround(side / ratio))))
                      : QSize(std::max(1, int(std::lround(side * ratio))), side);
}

void ButtonIcon::paint(QPainter* painter, const QRectF& rect, const QColor& colour, bool faded) const
{
    painter->save();
    if (faded)
        painter->setOpacity(painter->opacity() * 0.5);
    if (svg_) {
        QByteArray document = document_;
        if (coloured_) {
            // The caption's colour where the document says currentColor; its alpha as the document's opacity.
            document = QString::fromUtf8(document_).replace(currentColour(), colour.name(QColor::HexRgb)).toUtf8();
            painter->setOpacity(painter->opacity() * colour.alphaF());
        }
        QSvgRenderer renderer(document);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(painter, rect);
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // A bitmap much larger than its place is made smaller in steps first, which keeps its detail.
        const QSize device = painter->deviceTransform().mapRect(rect).size().toSize();
        if (device.isValid() && (image_.width() > 2 * device.width() || image_.height() > 2 * device.height()))
            painter->drawImage(rect, image_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        else
            painter->drawImage(rect, image_);
    }
    painter->restore();
}

QIcon ButtonIcon::asIcon(const std::shared_ptr<const ButtonIcon>& icon)
{
    return QIcon(new IconEngine(icon));
}
