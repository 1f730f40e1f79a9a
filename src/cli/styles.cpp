#include "cli/styles.h"

#include "cli/problems.h"
#include "platform/limits.h"
#include "platform/outside_library.h"
#include "platform/process.h"
#include "platform/style_files.h"
#include "platform/style_folder.h"
#include "style/engine/parser.h"
#include "style/engine/style_file.h"
#include "style/engine_binding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <list>

namespace {
// The one name the command line gives the built-in style (the name its file declares).
constexpr char kBuiltinName[] = "Tavrinel";
// Enough for a batch that alternates between a handful of styles.
constexpr std::size_t kKeptStyles = 16;

struct Kept {
    QString path;
    QPointer<QStyle> style;
};

std::list<Kept>& kept()
{
    static std::list<Kept> styles;
    return styles;
}

QString resolve(const QString& argument, const QString& what)
{
    if (argument.isEmpty())
        return QString::fromLatin1(kBuiltinStyleResource);
    if (argument.contains(QLatin1Char('/')) || QFileInfo(argument).isFile())
        return QFileInfo(argument).absoluteFilePath();
    std::vector<StyleEntry> found;
    for (StyleEntry& entry : listStyles()) {
        if (entry.name == argument || QFileInfo(entry.path).fileName() == argument)
            found.push_back(std::move(entry));
    }
    // The built-in style is the program's own, whether or not the window has
    // written its copy into the folder yet.
    const auto builtin = [](const StyleEntry& entry) {
        return QFileInfo(entry.path).fileName() == QLatin1String(kBuiltinStyleName);
    };
    if (found.empty() && (argument == QLatin1String(kBuiltinName) || argument == QLatin1String("052")))
        return QString::fromLatin1(kBuiltinStyleResource);
    if (found.size() == 1 && builtin(found.front()))
        return QString::fromLatin1(kBuiltinStyleResource);
    if (found.empty())
        throw UsageError{what,
                         QCoreApplication::translate("cli", "no style named '%1' in %2; 'tavrinel styles' lists them")
                             .arg(argument, styleFolderPath())};
    const auto exact = std::find_if(found.begin(), found.end(), [&](const StyleEntry& entry) {
        return QFileInfo(entry.path).fileName() == argument;
    });
    if (exact != found.end())
        return exact->path;
    if (found.size() > 1)
        throw UsageError{
            what, QCoreApplication::translate("cli", "'%1' names several styles; give the file name").arg(argument)};
    return found.front().path;
}

// The engine's own checks, run here first so that the reason reaches the user
// in the command's words.
void check(const QString& path, const QString& what)
{
    const she::FileBytes read = she::readStyleFile(path);
    if (!read.error.isEmpty())
        throw UsageError{what, QCoreApplication::translate("cli", "%1 cannot be read (%2)")
                                   .arg(path, read.notRegular ? QCoreApplication::translate("cli", "not a regular file")
                                                              : read.error)};
    const she::ParseResult parsed = she::parseStyle(read.bytes);
    if (!parsed.model)
        throw UsageError{what, QCoreApplication::translate("cli", "%1 is not a style: %2").arg(path, parsed.error)};
}
} // namespace

QString styleFolderPath()
{
    return preparedStyleFolder();
}

std::vector<StyleEntry> listStyles()
{
    std::vector<StyleEntry> styles;
    for (const FolderEntry& entry : folderEntries(styleFolderPath())) {
        if (entry.regular)
            styles.push_back({entry.name == QLatin1String(kBuiltinStyleName) ? QString::fromLatin1(kBuiltinName)
                                                                             : QFileInfo(entry.name).completeBaseName(),
                              entry.path});
    }
    return styles;
}

const QStyle* loadStyle(const QString& argument, const QString& what)
{
    // Rows name the same few styles again and again: the folder is read once for each name.
    static QHash<QString, QString> resolved;
    auto known = resolved.constFind(argument);
    if (known == resolved.constEnd())
        known = resolved.insert(argument, resolve(argument, what));
    const QString& path = *known;
    std::list<Kept>& styles = kept();
    const auto at = std::find_if(styles.begin(), styles.end(), [&](const Kept& k) { return k.path == path; });
    if (at != styles.end() && at->style) {
        styles.splice(styles.begin(), styles, at);
        return styles.front().style;
    }
    if (at != styles.end())
        styles.erase(at);
    check(path, what);
    if (QString why; !outsideFunctionAvailable(QString::fromLatin1(kStyleEngineFile), "StyleAttachEx", &why))
        throw UsageError{QString::fromLatin1(kStyleEngineFile),
                         QCoreApplication::translate("cli", "the style engine cannot be loaded (%1)").arg(why)};
    if (const int code = StyleAttachEx(path, QString()); code != 0)
        throw UsageError{
            what, QCoreApplication::translate("cli", "the style engine refused %1 (code %2)").arg(path).arg(code)};
    // Taken from the application, which would otherwise delete it at the next style.
    QStyle* style = QApplication::style();
    style->setParent(nullptr);
    styles.push_front({path, style});
    while (styles.size() > kKeptStyles) {
        delete styles.back().style.data();
        styles.pop_back();
    }
    return style;
}

QString loadedStylePath(const QStyle* style)
{
    for (const Kept& k : kept()) {
        if (k.style == style)
            return k.path;
    }
    return {};
}

void releaseStyles()
{
    std::list<Kept>& styles = kept();
    if (styles.empty())
        return;
    // The application must hold none of ours when they go.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (Kept& k : styles)
        delete k.style.data();
    styles.clear();
}
