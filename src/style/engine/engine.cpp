// The engine's one entry point: read a style file and dress the whole process in it.

#include "style/engine/loader.h"
#include "style/engine/style.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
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
    return she::reportRefusal(path, reason, code, "tavrinel");
}

int attach(const QString& path)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return refuse(path, QStringLiteral("no widget application to dress"), 4);
    she::LoadResult loaded = she::loadStyleFile(path);
    if (!loaded.model)
        return refuse(path, loaded.reason, loaded.code);

    auto* style = new she::SheStyle(std::move(*loaded.model));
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
