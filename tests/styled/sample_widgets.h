#pragma once
// The widgets of the sample program, built the same way by the program and by
// the tests that compare its pictures with the engine's.

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <memory>

// A push button and a ticked check box on a small window, with a fixed font so
// that two processes draw the same pixels.
inline std::unique_ptr<QWidget> makeSamplePanel()
{
    auto panel = std::make_unique<QWidget>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    panel->setFont(font);
    panel->resize(140, 88);
    auto* button = new QPushButton(QStringLiteral("Sample"), panel.get());
    button->setGeometry(8, 8, 124, 36);
    auto* check = new QCheckBox(QStringLiteral("Ticked"), panel.get());
    check->setChecked(true);
    check->setGeometry(8, 54, 124, 24);
    return panel;
}

inline QImage renderSample(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(widget->palette().color(QPalette::Window));
    widget->render(&image);
    return image;
}
