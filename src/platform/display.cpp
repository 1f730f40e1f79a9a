#include "platform/display.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

bool waylandSocketNamed(const QProcessEnvironment& environment)
{
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return true;
    // A Wayland client with no WAYLAND_DISPLAY tries wayland-0.
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("wayland-0")));
}

bool platformHasDisplay(const QString& platform, const QProcessEnvironment& environment)
{
    if (platform == QLatin1String("xcb"))
        return !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    if (platform.startsWith(QLatin1String("wayland")))
        return waylandSocketNamed(environment);
    // offscreen, minimal, vnc, eglfs, linuxfb...: Qt says itself when one cannot start.
    return true;
}

QString shown(const QProcessEnvironment& environment, const QString& name)
{
    const QString value = environment.value(name);
    return value.isEmpty() ? name + QStringLiteral(" unset") : name + QLatin1Char('=') + value;
}

// Qt's notes while the application is made, held until it is known whether the platform started.
struct HeldNote {
    QtMsgType type;
    QByteArray category;
    QString message;
};
std::vector<HeldNote> heldNotes;
QtMessageHandler previousHandler = nullptr;

QString platformFailureLine(const QString& fatal)
{
    for (const HeldNote& note : heldNotes)
        if (note.message.contains(QLatin1String("connect to display")) ||
            note.message.contains(QLatin1String("wl_display")))
            return noDisplayLine(QProcessEnvironment::systemEnvironment());
    const QString reason = heldNotes.empty() ? fatal.section(QLatin1Char('\n'), 0, 0) : heldNotes.front().message;
    return QStringLiteral(
               "tavrinel: the window cannot open: %1; 'tavrinel render' and 'tavrinel batch' work without it")
        .arg(reason.simplified());
}

void holdNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // The only fatal note while the application is made is the platform that cannot start:
        // for want of a display, or for a reason of its own (a missing plugin or library), told as Qt tells it.
        std::fprintf(stderr, "%s\n", qUtf8Printable(platformFailureLine(message)));
        std::fflush(stderr);
        std::_Exit(kExitNoDisplay);
    }
    heldNotes.push_back({type, QByteArray(context.category ? context.category : ""), message});
}

} // namespace

bool environmentNamesDisplay(const QProcessEnvironment& environment)
{
    QString platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (platforms.isEmpty())
        platforms = QStringLiteral("xcb;wayland");
    // "name:option=value;other" lists platforms to try in turn, each with its options.
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (platformHasDisplay(entry.section(QLatin1Char(':'), 0, 0).trimmed(), environment))
            return true;
    return false;
}

QString noDisplayLine(const QProcessEnvironment& environment)
{
    QStringList named{shown(environment, QStringLiteral("DISPLAY")),
                      shown(environment, QStringLiteral("WAYLAND_DISPLAY"))};
    if (environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        named << shown(environment, QStringLiteral("QT_QPA_PLATFORM"));
    return QStringLiteral("tavrinel: no display to open the window on (%1): it needs an X11 or Wayland session, "
                          "or xvfb-run; 'tavrinel render' and 'tavrinel batch' work without one")
        .arg(named.join(QStringLiteral(", ")));
}

NoDisplayGuard::NoDisplayGuard()
{
    heldNotes.clear();
    previousHandler = qInstallMessageHandler(holdNote);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldNote> notes = std::exchange(heldNotes, {});
    for (const HeldNote& note : notes) {
        const QMessageLogContext context(nullptr, 0, nullptr, note.category.constData());
        qt_message_output(note.type, context, note.message);
    }
}
