// Any Qt Widgets program can wear a style: TAVRINEL_STYLE names a style file, or a
// style of the style folders by its file name with or without its extension;
// without it the built-in style is worn. A style that cannot be worn is
// reported in one line and the program runs in Fusion.

#include "style/engine/plugin.h"

#include "style/engine/loader.h"
#include "style/engine/style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyleFactory>
#include <dlfcn.h>
#include <exception>
#include <optional>

namespace {

constexpr const char* kBuiltinStyle = ":/tavrinel-plugin/052.jpg";

// A program that wears the style through Qt's own style loading gets the
// style's palettes when Qt polishes the application with it. Its class name
// tells a program that asks that this is the style it wanted.
class TavrinelStyle : public she::SheStyle {
    Q_OBJECT

public:
    using SheStyle::polish;
    using SheStyle::SheStyle;
    using SheStyle::unpolish;
    void polish(QApplication* application) override
    {
        SheStyle::polish(application);
        QApplication::setPalette(standardPalette());
        QApplication::setPalette(itemViewPalette(), "QAbstractItemView");
    }
    // A program that changes style later gets that style's palettes, but keeps
    // an application palette it has set itself meanwhile.
    void unpolish(QApplication* application) override
    {
        QApplication::setPalette(QPalette(), "QAbstractItemView");
        if (QApplication::palette() == standardPalette())
            QApplication::setPalette(QPalette());
        SheStyle::unpolish(application);
    }
};

// The folder this plugin was loaded from.
QString pluginFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&pluginFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The user's style folder first (as the program has it: $XDG_DATA_HOME when it
// is an absolute path, else ~/.local/share), then the shipped styles beside the
// plugin, in the program folder (FOLDER/plugins/styles) or in the system layout
// under any prefix, then the system's data folders.
QStringList styleFolders()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    const QString userData =
        QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + QStringLiteral("/.local/share");
    QStringList folders{userData + QStringLiteral("/tavrinel/yangshi")};
    const QString here = pluginFolder();
    if (!here.isEmpty())
        folders << here + QStringLiteral("/../../yangshi")
                << here + QStringLiteral("/" TAVRINEL_FHS_STYLES_FROM_PLUGIN);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/tavrinel/yangshi");
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    folders.removeDuplicates();
    return folders;
}

std::optional<QString> findStyle(const QString& wanted, const QStringList& folders)
{
    if (QFileInfo(wanted).isFile() || wanted.contains(QLatin1Char('/')))
        return wanted;
    // People type a style's name as they see it, in whatever case: the exact
    // name wins in a folder, then one that differs in case only.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (QFileInfo(dir.filePath(wanted)).isFile())
            return dir.filePath(wanted);
        const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
            for (const QFileInfo& entry : entries)
                if (entry.completeBaseName().compare(wanted, sensitivity) == 0 ||
                    entry.fileName().compare(wanted, sensitivity) == 0)
                    return entry.filePath();
    }
    return std::nullopt;
}

QStyle* wear()
{
    const QString wanted = qEnvironmentVariable("TAVRINEL_STYLE");
    QString path = QString::fromLatin1(kBuiltinStyle);
    if (!wanted.isEmpty()) {
        const QStringList folders = styleFolders();
        const std::optional<QString> found = findStyle(wanted, folders);
        if (!found) {
            QStringList existing;
            for (const QString& folder : folders)
                if (QFileInfo(folder).isDir())
                    existing << folder;
            she::reportRefusal(wanted,
                               existing.isEmpty() ? QStringLiteral("no such file, and no style folder was found")
                                                  : QStringLiteral("no such file, nor a style of that name in %1")
                                                        .arg(existing.join(QStringLiteral(", "))),
                               1);
            return nullptr;
        }
        path = *found;
    }
    she::LoadResult loaded = she::loadStyleFile(path);
    if (!loaded.model) {
        she::reportRefusal(path, loaded.reason, loaded.code);
        return nullptr;
    }
    auto* style = new TavrinelStyle(std::move(*loaded.model));
    // Another program's buttons take the style's caption face unless it gave them one.
    style->setWearsFaces(true);
    return style;
}

} // namespace

QStyle* TavrinelStylePlugin::create(const QString& key)
{
    if (key.compare(QLatin1String("tavrinel"), Qt::CaseInsensitive) != 0)
        return nullptr;
    QStyle* style = nullptr;
    try {
        style = wear();
    } catch (const std::exception& failure) {
        she::reportRefusal(qEnvironmentVariable("TAVRINEL_STYLE"), QString::fromLocal8Bit(failure.what()), 3);
    } catch (...) {
        she::reportRefusal(qEnvironmentVariable("TAVRINEL_STYLE"), QStringLiteral("unexpected failure"), 3);
    }
    if (style)
        return style;
    // Refusing the key would make Qt call it an unknown style; Fusion is what Qt
    // falls back on anyway. Qt names it "tavrinel" all the same, after the key
    // it asked for: its class, QFusionStyle, and the mark tell what it is.
    QStyle* fallback = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fallback)
        fallback->setProperty("tavrinelRefused", true);
    return fallback;
}

#include "plugin.moc"
