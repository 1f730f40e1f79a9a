#include "ui/unit_properties.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSizeLimit = kCoordinateLimit;

// Face names are limited to 31 bytes of the platform's double-byte encoding:
// one byte for ASCII, two for anything else.
int doubleByteLength(const QString& text)
{
    int length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : 2;
    return length;
}
} // namespace

int screenLogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int unitLeft(const QWidget* unit)
{
    return unit->x();
}
int unitTop(const QWidget* unit)
{
    return unit->y();
}
int unitWidth(const QWidget* unit)
{
    return unit->width();
}
int unitHeight(const QWidget* unit)
{
    return unit->height();
}

void setUnitLeft(QWidget* unit, int left)
{
    unit->move(std::clamp(left, -kCoordinateLimit, kCoordinateLimit), unit->y());
}
void setUnitTop(QWidget* unit, int top)
{
    unit->move(unit->x(), std::clamp(top, -kCoordinateLimit, kCoordinateLimit));
}
void setUnitWidth(QWidget* unit, int width)
{
    unit->resize(std::clamp(width, 0, kSizeLimit), unit->height());
}
void setUnitHeight(QWidget* unit, int height)
{
    unit->resize(unit->width(), std::clamp(height, 0, kSizeLimit));
}
bool unitDisabled(const QWidget* unit)
{
    return !unit->isEnabled();
}
void setUnitDisabled(QWidget* unit, bool disabled)
{
    unit->setEnabled(!disabled);
}
void setUnitFocus(QWidget* unit)
{
    unit->setFocus(Qt::OtherFocusReason);
}

QFont fontFromRecord(const FontRecord& record)
{
    const QString face =
        record.faceName.isEmpty() || doubleByteLength(record.faceName) > 31 ? QStringLiteral("宋体") : record.faceName;
    QFont font(face);
    const std::int64_t points = std::max<std::int32_t>(record.pointSize, 0);
    const int pixels = static_cast<int>(std::llround(double(points) * screenLogicalDpi() / 72.0));
    // Height 0 asks for the face's default size.
    font.setPixelSize(pixels > 0 ? std::min(pixels, 4096) : 12);
    font.setWeight(record.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}
