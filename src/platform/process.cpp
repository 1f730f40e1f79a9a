#include "platform/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace {
QString g_programDirectory;
ExitCallback g_exitCallback = nullptr;

QString executableFolder()
{
    // /proc/self/exe is the file really run, whatever link started it.
    const QFileInfo exe(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QString folder = exe.absolutePath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

QString programDirectory()
{
    if (g_programDirectory.isNull())
        g_programDirectory = executableFolder();
    return g_programDirectory;
}

void setProgramDirectory(const QString& folder)
{
    g_programDirectory = folder;
}

namespace {
QString installedDirectory(const char* relative)
{
    const QString folder = programDirectory();
    if (!folder.endsWith(QLatin1String("/bin")))
        return {};
    return QDir::cleanPath(folder + QStringLiteral("/../") + QLatin1String(relative));
}
} // namespace

QString installedLibraryDirectory()
{
    return installedDirectory(TAVRINEL_FHS_LIBDIR);
}

QString installedDataDirectory()
{
    return installedDirectory(TAVRINEL_FHS_DATADIR);
}

QString userDataDirectory()
{
    // A relative value is to be ignored, as the XDG base directory rules say.
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

void setExitCallback(ExitCallback callback)
{
    g_exitCallback = callback;
}

void runExitCallback()
{
    const ExitCallback callback = g_exitCallback;
    g_exitCallback = nullptr;
    if (callback)
        callback();
}

QString runtimeErrorText(int code, const QString& message)
{
    QString text = QCoreApplication::translate("error", "运行时出错!") + QStringLiteral("\r\n\r\n");
    if (code != 0)
        text += QCoreApplication::translate("error", "错误代码：%1").arg(code) + QStringLiteral("\r\n\r\n");
    if (!message.isEmpty())
        text += QCoreApplication::translate("error", "错误信息：%1").arg(message) + QStringLiteral("\r\n");
    return text;
}

void runtimeError(int code, const QString& message)
{
    const QString text = runtimeErrorText(code, message);
    std::fprintf(stderr, "tavrinel: %s\n",
                 qUtf8Printable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified()));
    if (QCoreApplication::instance()) {
        // Qt's labels break lines at "\n" alone.
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("error", "错误"),
                        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QMessageBox::Ok);
        box.exec();
    }
    g_exitCallback = nullptr;
    std::fflush(nullptr);
    // The style engine may own the application's style: leave it loaded and end here.
    std::_Exit(-1);
}
