#include "parser.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cstring>

namespace she {

namespace {

// Thrown inside the parser only; parseStyle turns it into the error text.
struct Refusal {
    QString reason;
};

[[noreturn]] void refuse(int line, const QString& reason)
{
    throw Refusal{line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason};
}

// Saturates instead of overflowing: out-of-range numbers are clamped later anyway.
int number(int line, const QString& word, int low, int high)
{
    QString digits = word;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
        refuse(line, QStringLiteral("\"%1\" is not a whole number").arg(word));
    long long value = 0;
    for (const QChar c : digits)
        value = std::min<long long>(value * 10 + (c.unicode() - '0'), INT_MAX);
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, low, high));
}

QStringList words(const QString& value)
{
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::optional<QColor> colourOrNone(int line, const QString& value, bool noneAllowed)
{
    if (noneAllowed && value == QLatin1String("none"))
        return QColor();
    const QColor colour = QColor::fromString(value);
    if (!colour.isValid() || value.isEmpty())
        refuse(line, QStringLiteral("\"%1\" is not a colour").arg(value));
    return colour;
}

QColor colour(int line, const QString& value)
{
    return *colourOrNone(line, value, false);
}

Fill fill(int line, const QString& value)
{
    if (value == QLatin1String("none"))
        return {};
    const QStringList parts = words(value);
    const bool vertical = parts.value(0) == QLatin1String("vertical");
    const bool horizontal = parts.value(0) == QLatin1String("horizontal");
    if (!vertical && !horizontal)
        return Fill{Fill::Type::Solid, {{0.0, colour(line, value)}}};

    Fill result{vertical ? Fill::Type::Vertical : Fill::Type::Horizontal, {}};
    const QStringList stops = value.mid(parts[0].size()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (stops.size() < 2)
        refuse(line, QStringLiteral("a gradient needs two stops or more"));
    if (stops.size() > kMaxStops)
        refuse(line, QStringLiteral("a gradient has at most %1 stops").arg(kMaxStops));
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const QStringList stop = words(stops[i].trimmed());
        double at = double(i) / double(stops.size() - 1);
        if (stop.size() == 2) {
            bool ok = false;
            at = stop[0].toDouble(&ok);
            if (!ok || at != at)
                refuse(line, QStringLiteral("\"%1\" is not a stop position").arg(stop[0]));
            at = std::clamp(at, 0.0, 1.0);
        } else if (stop.size() != 1) {
            refuse(line, QStringLiteral("\"%1\" is not a gradient stop").arg(stops[i].trimmed()));
        }
        // Stops go forward: one placed before its predecessor sits on it.
        if (!result.stops.empty())
            at = std::max(at, result.stops.back().first);
        result.stops.emplace_back(at, colour(line, stop.back()));
    }
    return result;
}

std::optional<SectionName> sectionName(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const std::optional<Kind> kind = kindFromName(colon < 0 ? text : text.left(colon));
    const std::optional<LookState> state =
        colon < 0 ? std::optional<LookState>(LookState::Normal) : stateFromName(text.mid(colon + 1));
    if (!kind || !state)
        return std::nullopt;
    return SectionName{*kind, *state};
}

void setKey(Section& section, int line, const QString& key, const QString& value)
{
    LookKeys& keys = section.keys;
    if (key == QLatin1String("fill")) {
        keys.fill = fill(line, value);
    } else if (key == QLatin1String("border")) {
        keys.border = colourOrNone(line, value, true);
    } else if (key == QLatin1String("border-width")) {
        keys.borderWidth = number(line, value, 0, kMaxBorderWidth);
    } else if (key == QLatin1String("radius")) {
        keys.radius = number(line, value, 0, kMaxRadius);
    } else if (key == QLatin1String("text")) {
        keys.text = colour(line, value);
    } else if (key == QLatin1String("text-offset")) {
        const QStringList xy = words(value);
        if (xy.size() != 1 && xy.size() != 2)
            refuse(line, QStringLiteral("text-offset takes one or two numbers"));
        const int x = number(line, xy[0], -kMaxTextOffset, kMaxTextOffset);
        keys.textOffset = QPoint(x, xy.size() == 2 ? number(line, xy[1], -kMaxTextOffset, kMaxTextOffset) : x);
    } else if (key == QLatin1String("highlight")) {
        keys.highlight = colourOrNone(line, value, true);
    } else if (key == QLatin1String("shadow")) {
        keys.shadow = colourOrNone(line, value, true);
    } else if (key == QLatin1String("mark")) {
        keys.mark = colour(line, value);
    } else if (key == QLatin1String("image")) {
        keys.image = value == QLatin1String("none") ? QString() : value;
    } else if (key == QLatin1String("image-margins")) {
        const QStringList m = words(value);
        if (m.size() != 1 && m.size() != 4)
            refuse(line, QStringLiteral("image-margins takes one or four numbers"));
        std::array<int, 4> v{};
        for (int i = 0; i < 4; ++i)
            v[i] = number(line, m[m.size() == 4 ? i : 0], 0, kMaxImageMargin);
        keys.imageMargins = QMargins(v[0], v[1], v[2], v[3]);
    } else if (key == QLatin1String("inherits")) {
        section.inherits = sectionName(value);
        if (!section.inherits)
            refuse(line, QStringLiteral("\"%1\" names no section to inherit from").arg(value));
    }
    // Other keys belong to other versions of the engine: ignored.
}

quint32 crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

quint32 bigEndian(const char* at)
{
    return quint32(quint8(at[0])) << 24 | quint32(quint8(at[1])) << 16 | quint32(quint8(at[2])) << 8 | quint8(at[3]);
}

// Walks the chunks of a PNG image: each whole and with its checksum right,
// header first and end last. The decoder is given only images that pass, so a
// damaged one is refused here, quietly, rather than inside the decoder.
bool wholePng(const QByteArray& png)
{
    qsizetype at = 8;
    bool first = true;
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return false;
        const char* type = png.constData() + at + 4;
        if (crc32(type, 4 + qsizetype(length)) != bigEndian(type + 4 + length))
            return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0)
            return false;
        first = false;
        at += 12 + qsizetype(length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
    }
    return false;
}

QImage decodeImage(int line, const QString& name, const QByteArray& base64, qint64& pixelsLeft)
{
    // The size is checked on the text before anything is decoded.
    if (base64.size() > (kMaxImageBytes + 2) / 3 * 4)
        refuse(line, QStringLiteral("image %1 is larger than %2 KiB").arg(name).arg(kMaxImageBytes / 1024));
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(line, QStringLiteral("image %1 is not base64 text").arg(name));
    QByteArray png = *decoded;
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        refuse(line, QStringLiteral("image %1 is not a PNG image").arg(name));
    if (!wholePng(png))
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(name));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(name));
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        refuse(line, QStringLiteral("image %1 is larger than %2 x %2 pixels").arg(name).arg(kMaxImageSide));
    pixelsLeft -= qint64(size.width()) * size.height();
    if (pixelsLeft < 0)
        refuse(line, QStringLiteral("the images hold more than %1 pixels together").arg(kMaxTotalPixels));
    QImage image = reader.read();
    if (image.isNull())
        refuse(line, QStringLiteral("image %1 is not a readable PNG image").arg(name));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

StyleModel parse(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        refuse(0, QStringLiteral("the file is empty"));
    if (bytes.size() > kMaxFileSize)
        refuse(0, QStringLiteral("the file is larger than %1 KiB").arg(kMaxFileSize / 1024));
    if (!bytes.startsWith(QByteArrayView(".SHE")))
        refuse(0, QStringLiteral("the file does not begin with .SHE"));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        refuse(0, QStringLiteral("the file is not UTF-8 text"));
    const QStringList lines = text.split(QLatin1Char('\n'));

    StyleModel model;
    const QString versionText = lines[0].mid(4).trimmed();
    if (versionText.isEmpty())
        refuse(1, QStringLiteral("the format version is missing after .SHE"));
    model.version = number(1, versionText, 0, INT_MAX);
    if (model.version != 1)
        refuse(1, QStringLiteral("format version %1 is not known (this engine reads 1)").arg(model.version));

    Section ignored;
    Section* current = nullptr; // null: before the first section
    QString imageName;          // set while in an image section
    int imageLine = 0;
    QByteArray imageText;
    std::vector<std::pair<int, QString>> imageUses;
    qint64 pixelsLeft = kMaxTotalPixels;
    const auto endImage = [&] {
        if (imageName.isEmpty())
            return;
        if (model.images.count(imageName))
            refuse(imageLine, QStringLiteral("image %1 is given twice").arg(imageName));
        if (int(model.images.size()) >= kMaxImages)
            refuse(imageLine, QStringLiteral("a style holds at most %1 images").arg(kMaxImages));
        model.images[imageName] = decodeImage(imageLine, imageName, imageText, pixelsLeft);
        imageName.clear();
        imageText.clear();
    };

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                refuse(lineNumber, QStringLiteral("a section name ends with ]"));
            endImage();
            const QString inner = line.mid(1, line.size() - 2).trimmed();
            if (inner.startsWith(QLatin1String("image "))) {
                imageName = inner.mid(6).trimmed();
                imageLine = lineNumber;
                current = nullptr;
                continue;
            }
            const std::optional<SectionName> name = sectionName(inner);
            // Sections of kinds this engine does not know are skipped whole.
            if (!name) {
                current = &ignored;
                continue;
            }
            auto [at, fresh] = model.sections.try_emplace(*name);
            if (fresh)
                at->second.line = lineNumber;
            current = &at->second;
            continue;
        }
        if (!imageName.isEmpty()) {
            imageText += line.toLatin1();
            if (imageText.size() > kMaxImageBytes * 2)
                refuse(imageLine,
                       QStringLiteral("image %1 is larger than %2 KiB").arg(imageName).arg(kMaxImageBytes / 1024));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            refuse(lineNumber, QStringLiteral("expected a [section], a key = value line or a # comment"));
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (!current) {
            if (key == QLatin1String("name"))
                model.name = value;
            continue;
        }
        if (current == &ignored)
            continue;
        setKey(*current, lineNumber, key, value);
        if (key == QLatin1String("image") && !current->keys.image->isEmpty())
            imageUses.emplace_back(lineNumber, value);
    }
    endImage();

    for (const auto& [line, name] : imageUses)
        if (!model.images.count(name))
            refuse(line, QStringLiteral("no image is named %1").arg(name));
    for (int k = 0; k < kKindCount; ++k)
        for (int s = 0; s < kLookStateCount; ++s)
            if (!inheritanceChain(model, Kind(k), LookState(s)))
                refuse(0, QStringLiteral("inheritance of [%1:%2] nests deeper than %3 sections or loops")
                              .arg(QLatin1String(kindName(Kind(k))), QLatin1String(stateName(LookState(s))))
                              .arg(kMaxInheritance));
    return model;
}

} // namespace

ParseResult parseStyle(QByteArrayView bytes)
{
    try {
        return {parse(bytes), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.reason};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, QStringLiteral("out of memory")};
    }
}

} // namespace she
