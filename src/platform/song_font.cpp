#include "platform/song_font.h"

#include "platform/font_files.h"
#include "platform/limits.h"

#include <QApplication>

void installSongFont()
{
    // The layout's song face; Debian's Ming faces stand in where it is missing.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(songFont(12));
}

QFont songFont(int pixelHeight)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

void installCaptionFace()
{
    static const bool loaded = [] {
        for (const char* file : kCaptionFaceFiles)
            addFontFile(QString::fromUtf8(file));
        // Where the files are missing, the nearest sans faces Debian ships.
        QFont::insertSubstitutions(QString::fromUtf8(kCaptionFaceFamily),
                                   {QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(loaded)
    QApplication::setFont(captionFace(kCaptionFacePixels));
}

QFont captionFace(int pixelHeight)
{
    QFont font(QString::fromUtf8(kCaptionFaceFamily));
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
