// Every shipped style on the example button and on the whole window, laid out
// on one contact sheet (build/gallery.png, one picture per style under
// build/gallery/) for a person to look over.

#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

TEST(Gallery, EveryStyleOnTheButtonAndTheWindow)
{
    auto program = startProgram();
    Button* button = program->units().按钮_示例;
    QWidget* window = program->loaded->window.get();
    const QStringList styles = shippedStyles();
    ASSERT_GE(styles.size(), 13);

    constexpr int kRow = 330;
    constexpr int kWindowScale = 2;
    const int width = 180 + 4 * (button->width() + 10) + window->width() / kWindowScale + 20;
    QImage sheet(width, kRow * int(styles.size()), QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 96));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    QDir(TAVRINEL_BUILD_DIR).mkpath(QStringLiteral("gallery"));

    int row = 0;
    for (const QString& path : styles) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        const std::array<QImage, 4> states = captureButton(button);
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_NE(states[a], states[b]) << "states " << a << " and " << b << " look the same";

        const QImage shown = renderWidget(window);
        shown.save(QStringLiteral(TAVRINEL_BUILD_DIR "/gallery/%1.png").arg(QFileInfo(path).completeBaseName()));
        const int top = row * kRow + 10;
        painter.drawText(QRect(10, top, 170, 40), Qt::TextWordWrap, QFileInfo(path).fileName());
        for (int i = 0; i < 4; ++i)
            painter.drawImage(180 + i * (button->width() + 10), top, states[i]);
        painter.drawImage(QRect(180 + 4 * (button->width() + 10), top, window->width() / kWindowScale,
                                window->height() / kWindowScale),
                          shown);
        ++row;

        // The dialogs the program opens, in the same style.
        QFileDialog files(window, QStringLiteral("保存图片"), shippedStyleFolder());
        files.setOption(QFileDialog::DontUseNativeDialog);
        QFontDialog fonts(window);
        fonts.setOption(QFontDialog::DontUseNativeDialog);
        QMessageBox message(QMessageBox::Information, QString(), QStringLiteral("保存成功！"), QMessageBox::Ok, window);
        QImage dialogs(1400, 520, QImage::Format_RGB32);
        dialogs.fill(Qt::gray);
        QPainter on(&dialogs);
        int left = 0;
        for (QDialog* dialog : std::initializer_list<QDialog*>{&files, &fonts, &message}) {
            dialog->show();
            on.drawImage(left, 0, renderWidget(dialog));
            left += dialog->width() + 10;
            dialog->hide();
        }
        on.end();
        dialogs.save(
            QStringLiteral(TAVRINEL_BUILD_DIR "/gallery/%1 dialogs.png").arg(QFileInfo(path).completeBaseName()));
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QStringLiteral(TAVRINEL_BUILD_DIR "/gallery.png")));
}

} // namespace
