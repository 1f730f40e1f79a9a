#include "platform/song_font.h"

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
