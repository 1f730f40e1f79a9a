// The message boxes show every pixel of what they say.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pixels of the label darker than its background.
int inkOf(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// The text as the same label shows it with room to spare all round.
int inkWithRoom(const QLabel& shown)
{
    QLabel roomy;
    roomy.setFont(shown.font());
    roomy.setWordWrap(shown.wordWrap());
    roomy.setText(shown.text());
    roomy.setContentsMargins(20, 20, 20, 20);
    roomy.resize(shown.contentsRect().width() + 40, shown.heightForWidth(shown.width()) + 80);
    return inkOf(roomy.grab().toImage());
}

TEST(MessageBoxes, ShowTheirTextsWhole)
{
    // Underscores and descenders on the last line are what a face drawing below
    // its descent loses first; the file names of the export box, in both languages.
    const char* const texts[] = {
        "保存图片文件成功！  \n文件保存在“/tmp/out_gui”    ",
        "The picture files were saved.\nThey are in '/tmp/out_gui'.",
        "下列文件没有保存：\n/tmp/a_b/btn_正常.bmp：没有写入权限\n/tmp/a_b/btn_点燃.bmp：磁盘空间不足",
        // Long enough for the box to wrap it.
        "The files below were not saved: /srv/pictures/menu_buttons/large_set/btn_normal.bmp, "
        "/srv/pictures/menu_buttons/large_set/btn_hot.bmp, /srv/pictures/menu_buttons/large_set/btn_pressed.bmp_",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (const bool shownTwice : {false, true}) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("title"), QString::fromUtf8(text));
            if (shownTwice) {
                box.show();
                box.hide();
            }
            int shown = -1;
            int whole = -2;
            QTimer::singleShot(0, &box, [&] {
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                shown = inkOf(label->grab().toImage());
                whole = inkWithRoom(*label);
                box.accept();
            });
            box.exec();
            EXPECT_GT(shown, 0);
            EXPECT_EQ(shown, whole) << (shownTwice ? "shown again" : "shown once");
        }
    }
}

} // namespace
