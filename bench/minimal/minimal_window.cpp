// The yardstick for start-up figures: a Qt Widgets program that only shows an
// empty window. With --text the window holds one push button with a caption,
// which makes Qt load its font database as any window with text must.

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QWidget window;
    window.setWindowTitle(withText ? QStringLiteral("minimal window with text") : QStringLiteral("minimal window"));
    window.resize(600, 613);
    if (withText)
        (new QPushButton(QStringLiteral("生成图片"), &window))->setGeometry(416, 14, 80, 48);
    window.show();
    return app.exec();
}
