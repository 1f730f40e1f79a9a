// A plain Qt program that dresses its push buttons with a style sheet and
// photographs one in each state, as an application that loads the sheet would.
//
//   qss_probe SHEET_FOLDER SHEET OUT_DIR WIDTH HEIGHT [CAPTION]
//
// Chooses SHEET or, on a screen at ratio 2 or more, SHEET's "@2x" sibling where
// it exists, reads it from its folder (Qt resolves url() from the working
// folder), and writes OUT_DIR/STATE.png for normal, hover, pressed, disabled,
// focus (from the keyboard), checked, checked-hover and checked-pressed (a
// checkable button that is on), and default (the button Enter presses).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 6) {
        std::fputs("usage: qss_probe SHEET_FOLDER SHEET OUT_DIR WIDTH HEIGHT [CAPTION]\n", stderr);
        return 2;
    }
    const QString out = QFileInfo(arguments[3]).absoluteFilePath();
    QDir::setCurrent(arguments[1]);
    QString name = arguments[2];
    const QFileInfo sheet(name);
    const QString sharp = sheet.completeBaseName() + QStringLiteral("@2x.") + sheet.suffix();
    if (app.devicePixelRatio() >= 2 && QFile::exists(sharp))
        name = sharp;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qss_probe: %s cannot be read\n", qPrintable(name));
        return 1;
    }
    app.setStyleSheet(QString::fromUtf8(file.readAll()));
    std::printf("%s\n", qPrintable(name));

    const QSize size(arguments[4].toInt(), arguments[5].toInt());
    const QString caption = arguments.value(6);
    const char* const states[] = {"normal",  "hover",         "pressed",         "disabled", "focus",
                                  "checked", "checked-hover", "checked-pressed", "default"};
    for (const char* state : states) {
        const QByteArray named(state);
        QPushButton button(caption);
        if (named.startsWith("checked")) {
            button.setCheckable(true);
            button.setChecked(true);
        }
        button.setDefault(named == "default");
        button.setFixedSize(size);
        button.setAttribute(Qt::WA_TranslucentBackground);
        // Qt shows the hover look under the pointer of the active window only,
        // and learns where the pointer is from the platform's own events.
        button.show();
        QApplication::setActiveWindow(&button);
        if (!QTest::qWaitForWindowExposed(&button))
            return 1;
        QTest::mouseMove(&button, named.endsWith("hover") ? button.rect().center() : QPoint(-50, -50));
        QApplication::processEvents();
        // Losing the focus lets go of a press: the focus is settled first.
        if (named == "focus")
            button.setFocus(Qt::TabFocusReason);
        else
            button.clearFocus();
        if (named.endsWith("pressed"))
            button.setDown(true);
        if (qstrcmp(state, "disabled") == 0)
            button.setEnabled(false);
        button.ensurePolished();
        QImage shot(size * app.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(app.devicePixelRatio());
        shot.fill(Qt::transparent);
        button.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        if (!shot.save(QDir(out).filePath(QString::fromLatin1(state) + QStringLiteral(".png"))))
            return 1;
    }
    return 0;
}
