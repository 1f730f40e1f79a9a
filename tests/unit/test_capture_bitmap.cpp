// The state picture's file image, byte by byte.

#include "capture/capture.h"
#include "render/bitmap_image.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::uint32_t read32(const QByteArray& bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

std::uint16_t read16(const QByteArray& bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

QRgb colourAt(int x, int y)
{
    return qRgb((x * 37) & 0xFF, (y * 91 + 5) & 0xFF, (x + y * 3 + 200) & 0xFF);
}

TEST(BitmapImage, HeaderRowsAndPaddingForEverySize)
{
    for (int height : {1, 35}) {
        for (int width : {1, 2, 3, 4, 130, 131}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            QImage image(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, colourAt(x, y));
            const QByteArray bytes = bitmapFileImage(image);
            const int stride = (width * 3 + 3) / 4 * 4;
            ASSERT_EQ(bytes.size(), 54 + stride * height);
            EXPECT_EQ(bytes.left(2), "BM");
            EXPECT_EQ(read32(bytes, 2), std::uint32_t(bytes.size()));
            EXPECT_EQ(read16(bytes, 6), 0);
            EXPECT_EQ(read16(bytes, 8), 0);
            EXPECT_EQ(read32(bytes, 10), 54u);
            EXPECT_EQ(read32(bytes, 14), 40u);
            EXPECT_EQ(read32(bytes, 18), std::uint32_t(width));
            EXPECT_EQ(read32(bytes, 22), std::uint32_t(height));
            EXPECT_EQ(read16(bytes, 26), 1);
            EXPECT_EQ(read16(bytes, 28), 24);
            EXPECT_EQ(read32(bytes, 30), 0u);
            EXPECT_EQ(read32(bytes, 34), std::uint32_t(stride * height));
            for (int at : {38, 42, 46, 50})
                EXPECT_EQ(read32(bytes, at), 0u) << "field at " << at;
            // Bottom row first, blue-green-red, padding zero.
            for (int row = 0; row < height; ++row) {
                const int y = height - 1 - row;
                const int start = 54 + row * stride;
                for (int x = 0; x < width; ++x) {
                    const QRgb expected = colourAt(x, y);
                    const int at = start + 3 * x;
                    ASSERT_EQ(std::uint8_t(bytes[at]), qBlue(expected)) << x << "," << y;
                    ASSERT_EQ(std::uint8_t(bytes[at + 1]), qGreen(expected)) << x << "," << y;
                    ASSERT_EQ(std::uint8_t(bytes[at + 2]), qRed(expected)) << x << "," << y;
                }
                for (int pad = start + 3 * width; pad < start + stride; ++pad)
                    ASSERT_EQ(bytes[pad], '\0') << "padding of row " << row;
            }
            // Any reader sees the same picture.
            EXPECT_EQ(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32), image);
        }
    }
}

TEST(BitmapImage, DefaultButtonSize)
{
    QImage image(130, 35, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QByteArray bytes = bitmapFileImage(image);
    EXPECT_EQ(bitmapStride(130), 392);
    EXPECT_EQ(bytes.size(), 54 + 392 * 35);
}

TEST(BitmapImage, EmptyAndAbsurdSizesGiveNoPicture)
{
    EXPECT_FALSE(bitmapFileSize(0, 35));
    EXPECT_FALSE(bitmapFileSize(130, 0));
    EXPECT_FALSE(bitmapFileSize(-1, 35));
    EXPECT_FALSE(bitmapFileSize(32627, 32627));
    EXPECT_TRUE(bitmapFileSize(32627, 35));
    EXPECT_TRUE(bitmapFileImage(QImage()).isEmpty());

    QWidget window;
    QWidget child(&window);
    for (QSize size : {QSize(0, 35), QSize(130, 0), QSize(32627, 32627)}) {
        child.resize(size);
        EXPECT_TRUE(snapshotWindow(&child).isEmpty()) << size.width() << " x " << size.height();
    }
    child.resize(32627, 2);
    const QByteArray wide = snapshotWindow(&child);
    EXPECT_EQ(wide.size(), 54 + bitmapStride(32627) * 2);
    EXPECT_TRUE(snapshotWindow(nullptr).isEmpty());
}

// The picture has the widget's size and shows its own background.
TEST(BitmapImage, SnapshotHasTheWidgetsLogicalSize)
{
    QWidget window;
    window.resize(200, 100);
    QWidget child(&window);
    child.setGeometry(10, 10, 131, 35);
    child.setAutoFillBackground(true);
    QPalette palette = child.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    child.setPalette(palette);
    const QImage picture = QImage::fromData(snapshotWindow(&child), "BMP");
    ASSERT_EQ(picture.size(), QSize(131, 35));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(picture.pixelColor(130, 34), QColor(10, 20, 30));
}

} // namespace
