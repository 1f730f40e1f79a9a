#include "platform/font_files.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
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
