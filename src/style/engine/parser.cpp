// Reads a style file line by line (style/engine/reader.h); the values of its
// keys, its images, the spelling hints and the checks of the whole file each
// have a file of their own.

#include "style/engine/parser.h"

#include "style/engine/image_decoding.h"
#include "style/engine/reader.h"
#include "style/engine/spelling.h"
#include "style/engine/values.h"

#include <QStringDecoder>
#include <algorithm>
#include <climits>

namespace she {

template <typename Work> void Reader::attempt(int line, const QString& raw, qsizetype from, Work work)
{
    if (!noting_) {
        work();
        return;
    }
    try {
        work();
    } catch (const Refusal& refusal) {
        note(refusal, line, raw, from);
    }
}

void Reader::note(const Refusal& refusal, int line, const QString& raw, qsizetype from)
{
    qsizetype at = refusal.token.isEmpty() ? -1 : raw.indexOf(refusal.token, from);
    if (at < 0)
        at = from;
    out_.diagnostics.push_back(
        {refusal.line > 0 ? refusal.line : line, int(at) + 1, Diagnostic::Severity::Error, refusal.reason});
}

void Reader::warn(int line, qsizetype column, const QString& message)
{
    if (noting_)
        out_.diagnostics.push_back({line, int(column) + 1, Diagnostic::Severity::Warning, message});
}

void Reader::endImage()
{
    if (imageName_.isEmpty())
        return;
    const QString name = imageName_;
    const bool skipped = skippingImage_;
    imageName_.clear();
    skippingImage_ = false;
    const QByteArray text = std::exchange(imageText_, QByteArray());
    if (skipped) {
        faultyImages_ << name;
        return;
    }
    const QString raw; // the fault lies in the image, not in a word of its line
    attempt(imageLine_, raw, 0, [&] {
        faultyImages_ << name; // until it is stored
        if (out_.model.images.count(name))
            refuse(imageLine_, QStringLiteral("image %1 is given twice").arg(shown(name)));
        if (int(out_.model.images.size()) >= kMaxImages)
            refuse(imageLine_, QStringLiteral("a style holds at most %1 images").arg(kMaxImages));
        out_.model.images[name] = decodeImage(imageLine_, name, text, pixelsLeft_);
        faultyImages_.removeLast();
    });
}

void Reader::readSection(int line, const QString& raw, const QString& trimmed)
{
    const qsizetype open = raw.indexOf(QLatin1Char('['));
    if (!trimmed.endsWith(QLatin1Char(']'))) {
        attempt(line, raw, raw.size(), [&] { refuse(line, QStringLiteral("the section name lacks its closing ]")); });
        endImage();
        current_ = &ignored_; // its keys belong to no section that can be named
        currentName_.reset();
        return;
    }
    endImage();
    const QString inner = trimmed.mid(1, trimmed.size() - 2).trimmed();
    if (inner.startsWith(QLatin1String("image "))) {
        imageName_ = inner.mid(6).trimmed();
        imageLine_ = line;
        current_ = nullptr;
        currentName_.reset();
        return;
    }
    const std::optional<SectionName> name = sectionName(inner);
    // Sections of kinds this engine does not know are skipped whole.
    if (!name) {
        current_ = &ignored_;
        currentName_.reset();
        const qsizetype colon = inner.indexOf(QLatin1Char(':'));
        const QString kind = colon < 0 ? inner : inner.left(colon);
        const qsizetype at = raw.indexOf(inner, open);
        if (!kindFromName(kind))
            warn(line, at,
                 QStringLiteral("unknown kind '%1'%2; the section is skipped")
                     .arg(shown(kind), closest(kind, kindNames())));
        else {
            const QString state = inner.mid(colon + 1);
            warn(line, at + colon + 1,
                 QStringLiteral("unknown state '%1'%2; the section is skipped")
                     .arg(shown(state), closest(state, stateNames())));
        }
        return;
    }
    auto [at, fresh] = out_.model.sections.try_emplace(*name);
    if (fresh)
        at->second.line = line;
    current_ = &at->second;
    currentName_ = name;
}

void Reader::readKey(int line, const QString& raw, const QString& trimmed)
{
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    const qsizetype indent = raw.indexOf(trimmed.front());
    if (equals <= 0) {
        attempt(line, raw, indent,
                [&] { refuse(line, QStringLiteral("expected a [section], a key = value line or a # comment")); });
        return;
    }
    const QString key = trimmed.left(equals).trimmed().toLower();
    const QString value = trimmed.mid(equals + 1).trimmed();
    const qsizetype valueAt = value.isEmpty() ? indent + equals + 1 : raw.indexOf(value, indent + equals + 1);
    if (!current_) {
        if (key == QLatin1String("name"))
            out_.model.name = value;
        else
            warn(line, indent,
                 QStringLiteral("unknown key '%1' before the first section%2; it is ignored")
                     .arg(shown(key), closest(key, {QStringLiteral("name")})));
        return;
    }
    if (current_ == &ignored_)
        return;
    const KeyRow* row = findKey(key);
    const QString section = sectionText(*currentName_);
    if (!row) {
        warn(line, indent,
             QStringLiteral("unknown key '%1'%2; it is ignored").arg(shown(key), closest(key, keyNames())));
        return;
    }
    auto& places = out_.keyPlaces[*currentName_];
    if (const auto before = places.find(key); before != places.end())
        warn(line, indent,
             QStringLiteral("'%1' is given twice in [%2] (first on line %3); the last value counts")
                 .arg(key, section)
                 .arg(before->second.line));
    places[key] = {line, int(indent) + 1};
    attempt(line, raw, valueAt, [&] {
        setKey(*current_, *row, line, value);
        if (row->type == ValueType::ImageName && !current_->keys.image->isEmpty())
            imageUses_.emplace_back(KeyPlace{line, int(valueAt) + 1}, value);
    });
}

namespace {
// Where the first byte sequence that is no UTF-8 begins (the size when there is
// none): a byte that starts no sequence, a sequence cut short, an overlong form,
// a surrogate or a code point past U+10FFFF.
qsizetype firstNonUtf8(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto byte = [&](qsizetype i) { return at + i < bytes.size() ? quint8(bytes[at + i]) : 0; };
        const quint8 lead = byte(0);
        int length = 0;
        quint8 low = 0x80;
        quint8 high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return at;
        for (int i = 1; i < length; ++i) {
            const quint8 next = byte(i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return at;
        }
        at += length;
    }
    return at;
}
} // namespace

Reading Reader::read(QByteArrayView bytes)
{
    const auto wholeFileFault = [this](int line, int column, const QString& reason) {
        if (!noting_)
            refuse(line, reason);
        out_.diagnostics.push_back({std::max(line, 1), column, Diagnostic::Severity::Error, reason});
        return std::move(out_);
    };
    // A byte-order mark, which some editors put before UTF-8 text, is no part of the file's text.
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        bytes = bytes.sliced(3);
    if (bytes.isEmpty())
        return wholeFileFault(0, 1, QStringLiteral("the file is empty"));
    if (bytes.size() > kMaxFileSize)
        return wholeFileFault(0, 1, QStringLiteral("the file is larger than %1 KiB").arg(kMaxFileSize / 1024));
    if (!bytes.startsWith(QByteArrayView(".SHE")))
        return wholeFileFault(0, 1, QStringLiteral("the file does not begin with .SHE"));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        const qsizetype bad = firstNonUtf8(bytes);
        const QByteArrayView before = bytes.first(bad);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        return wholeFileFault(int(before.count('\n')) + 1, int(QString::fromUtf8(before.sliced(lineStart)).size()) + 1,
                              QStringLiteral("the file is not UTF-8 text (byte 0x%1)")
                                  .arg(quint8(bytes.at(std::min(bad, bytes.size() - 1))), 2, 16, QLatin1Char('0')));
    }
    const QStringList lines = text.split(QLatin1Char('\n'));

    const QString versionText = lines[0].mid(4).trimmed();
    const int versionColumn = int(std::max<qsizetype>(lines[0].indexOf(versionText, 4), 4)) + 1;
    if (versionText.isEmpty())
        return wholeFileFault(1, versionColumn, QStringLiteral("the format version is missing after .SHE"));
    try {
        out_.model.version = number(1, versionText, 0, INT_MAX);
    } catch (const Refusal& refusal) {
        return wholeFileFault(1, versionColumn, refusal.reason);
    }
    if (out_.model.version != 1)
        return wholeFileFault(
            1, versionColumn,
            QStringLiteral("format version %1 is not known (this engine reads 1)").arg(out_.model.version));
    out_.whole = true;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        // Without a CR LF file's CR, so that a column after the line's end is right.
        const QString raw = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            readSection(lineNumber, raw, line);
            continue;
        }
        if (!imageName_.isEmpty()) {
            if (skippingImage_)
                continue;
            imageText_ += line.toLatin1();
            if (imageText_.size() > kMaxImageBytes * 2) {
                skippingImage_ = true;
                attempt(imageLine_, QString(), 0, [&] {
                    refuse(imageLine_, QStringLiteral("image %1 is larger than %2 KiB")
                                           .arg(shown(imageName_))
                                           .arg(kMaxImageBytes / 1024));
                });
            }
            continue;
        }
        readKey(lineNumber, raw, line);
    }
    endImage();
    checkReferences();
    if (noting_)
        checkKeysTakeEffect();
    std::stable_sort(out_.diagnostics.begin(), out_.diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    return std::move(out_);
}

const LookKeys& defaultKeys()
{
    static const LookKeys keys = [] {
        Section section;
        for (const KeyRow& row : styleKeys())
            if (row.fallback)
                setKey(section, row, 0, QLatin1String(row.fallback));
        return section.keys;
    }();
    return keys;
}

ParseResult parseStyle(QByteArrayView bytes)
{
    try {
        return {std::move(Reader(false).read(bytes).model), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, describe(refusal)};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, QStringLiteral("out of memory")};
    }
}

Reading readStyleNoting(QByteArrayView bytes)
{
    try {
        return Reader(true).read(bytes);
    } catch (const std::bad_alloc&) {
        Reading reading;
        reading.diagnostics.push_back({1, 1, Diagnostic::Severity::Error, QStringLiteral("out of memory")});
        return reading;
    }
}

} // namespace she
