// The engine's one entry point: read a style file and dress the whole process in it.

#include "parser.h"
#include "style.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace {
// Why the last call refused its file, for StyleLastError; empty after a success.
QByteArray& lastError()
{
    static QByteArray reason;
    return reason;
}

int refuse(const QString& path, const QString& reason, int code)
{
    lastError() = reason.toUtf8();
    std::fprintf(stderr, "yangshi: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
    return code;
}

int attach(const QString& path)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return refuse(path, QStringLiteral("no widget application to dress"), 4);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return refuse(
            path,
            QStringLiteral("cannot be read (%1)").arg(path.isEmpty() ? QStringLiteral("no path") : file.errorString()),
            1);
    // One byte past the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(she::kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()), 1);
    she::ParseResult parsed = she::parseStyle(bytes);
    if (!parsed.model)
        return refuse(path, QStringLiteral("not a style: %1").arg(parsed.error), 2);

    auto* style = new she::SheStyle(std::move(*parsed.model));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setPalette(style->itemViewPalette(), "QAbstractItemView");
    // Qt hands the new palette to windows later, through the event queue; the
    // caller photographs the window right after this returns, so do it now.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(window, &changed);
    }
    return 0;
}
} // namespace

// The password is part of the call and means nothing to this engine.
extern "C" __attribute__((visibility("default"))) int StyleAttachEx(const char* pathUtf8, const char* /*password*/)
{
    const QString path = QString::fromUtf8(pathUtf8 ? pathUtf8 : "");
    lastError().clear();
    try {
        return attach(path);
    } catch (const std::exception& failure) {
        return refuse(path, QString::fromLocal8Bit(failure.what()), 3);
    } catch (...) {
        return refuse(path, QStringLiteral("unexpected failure"), 3);
    }
}

// The reason, in UTF-8, why the last StyleAttachEx refused its file; empty when it
// applied it. Valid until the next call.
extern "C" __attribute__((visibility("default"))) const char* StyleLastError()
{
    return lastError().constData();
}
