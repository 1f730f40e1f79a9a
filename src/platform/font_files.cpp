#include "platform/font_files.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QtEndian>
#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <vector>

namespace {
struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// One font as fontconfig orders the faces for it, best first.
struct Faces {
    std::unique_ptr<FcFontSet, FontSetFree> sorted;
    QString primary;
    QHash<char32_t, QString> byCharacter; // found so far
};

QString fileOf(FcPattern* face)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(file));
}

Faces facesOf(const QFont& font)
{
    // The family the font resolved to, as Qt asked fontconfig for it.
    const QFontInfo resolved(font);
    Pattern pattern(FcPatternCreate());
    const QByteArray family = resolved.family().toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(resolved.weight()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, resolved.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, double(resolved.pixelSize()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    Faces faces;
    FcResult result = FcResultNoMatch;
    faces.sorted.reset(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    if (faces.sorted && faces.sorted->nfont > 0)
        faces.primary = fileOf(faces.sorted->fonts[0]);
    return faces;
}

QString faceFor(Faces& faces, char32_t c)
{
    if (const auto known = faces.byCharacter.constFind(c); known != faces.byCharacter.constEnd())
        return *known;
    QString file;
    for (int i = 0; faces.sorted && i < faces.sorted->nfont; ++i) {
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(faces.sorted->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch &&
            FcCharSetHasChar(characters, FcChar32(c))) {
            file = fileOf(faces.sorted->fonts[i]);
            break;
        }
    }
    faces.byCharacter.insert(c, file);
    return file;
}
} // namespace

QStringList fontFiles(const QFont& font, const QString& text)
{
    static std::map<QString, Faces> known;
    const QString key = font.key();
    auto at = known.find(key);
    if (at == known.end())
        at = known.emplace(key, facesOf(font)).first;
    Faces& faces = at->second;
    QStringList files;
    if (!faces.primary.isEmpty())
        files << faces.primary;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20)
            continue;
        const QString file = faceFor(faces, c);
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

QStringList addFontFile(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

FontFileFace primaryFace(const QFont& font)
{
    const Faces faces = facesOf(font);
    FontFileFace face{faces.primary, 0};
    int index = 0;
    if (faces.sorted && faces.sorted->nfont > 0 &&
        FcPatternGetInteger(faces.sorted->fonts[0], FC_INDEX, 0, &index) == FcResultMatch)
        face.index = index & 0xffff; // the high bits name an instance of a variable face
    return face;
}

namespace {
// The limits of a font file that is read whole.
constexpr qint64 kMaxFontFileBytes = qint64(256) << 20;
constexpr quint32 kMaxTables = 256;

quint32 read32(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}
quint16 read16(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}
void append32(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}
} // namespace

QByteArray standaloneFace(const FontFileFace& face)
{
    QFile file(face.file);
    if (face.file.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFontFileBytes)
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12)
        return {};
    if (!bytes.startsWith("ttcf"))
        return face.index == 0 ? bytes : QByteArray();
    const quint32 faces = read32(bytes, 8);
    if (face.index < 0 || quint32(face.index) >= faces || 12 + 4 * qint64(faces) > bytes.size())
        return {};
    // The face's table directory, then its tables, each on four bytes; the
    // directory's own offsets are the new places.
    const qint64 directory = read32(bytes, 12 + 4 * qint64(face.index));
    if (directory + 12 > bytes.size())
        return {};
    const quint16 tables = read16(bytes, directory + 4);
    if (tables == 0 || tables > kMaxTables || directory + 12 + 16 * qint64(tables) > bytes.size())
        return {};
    QByteArray out = bytes.mid(directory, 12);
    const qint64 place = 12 + 16 * qint64(tables);
    QByteArray body;
    for (quint16 i = 0; i < tables; ++i) {
        const qint64 entry = directory + 12 + 16 * qint64(i);
        const qint64 offset = read32(bytes, entry + 8);
        const qint64 length = read32(bytes, entry + 12);
        if (offset + length > bytes.size())
            return {};
        out.append(bytes.mid(entry, 8)); // tag and checksum
        append32(out, quint32(place + body.size()));
        append32(out, quint32(length));
        body.append(bytes.mid(offset, length));
        while (body.size() % 4 != 0)
            body.append('\0');
    }
    return out + body;
}

QString standaloneSuffix(const FontFileFace& face)
{
    QFile file(face.file);
    if (face.file.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray tag = file.read(4);
    if (tag == "ttcf") {
        const QByteArray header = file.read(8);
        if (header.size() < 8 || face.index < 0 || quint32(face.index) >= read32(header, 4) ||
            !file.seek(12 + 4 * qint64(face.index)))
            return {};
        const QByteArray at = file.read(4);
        if (at.size() < 4 || !file.seek(read32(at, 0)))
            return {};
        tag = file.read(4);
    }
    if (tag == "OTTO")
        return QStringLiteral("otf");
    if (tag == QByteArray("\0\1\0\0", 4) || tag == "true")
        return QStringLiteral("ttf");
    return {};
}
