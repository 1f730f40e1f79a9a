#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>

// Placeholder engine: reads the [base] colours of a style file into the palette.
extern "C" __attribute__((visibility("default"))) int StyleAttachEx(const char* path, const char*)
{
    QFile file(QString::fromUtf8(path ? path : ""));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "yangshi: %s: cannot be read\n", path ? path : "");
        return 1;
    }
    const QByteArray data = file.readAll();
    if (!data.startsWith(".SHE")) {
        std::fprintf(stderr, "yangshi: %s: not a style file\n", path);
        return 2;
    }
    QPalette palette;
    for (const QByteArray& raw : data.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QColor colour(QString::fromLatin1(line.mid(eq + 1).trimmed()));
        if (!colour.isValid())
            continue;
        if (key == "window") palette.setColor(QPalette::Window, colour);
        else if (key == "text") { palette.setColor(QPalette::WindowText, colour); palette.setColor(QPalette::Text, colour); palette.setColor(QPalette::ButtonText, colour); }
        else if (key == "base") palette.setColor(QPalette::Base, colour);
        else if (key == "button") palette.setColor(QPalette::Button, colour);
        else if (key == "highlight") palette.setColor(QPalette::Highlight, colour);
        else if (key == "highlighted-text") palette.setColor(QPalette::HighlightedText, colour);
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    return 0;
}
