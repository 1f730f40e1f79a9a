#include "platform/outside_library.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <cstdio>
#include <dlfcn.h>

namespace {
QHash<QString, void*>& loadedLibraries()
{
    static QHash<QString, void*> libraries;
    return libraries;
}

// The failures of the places tried are printed, or given to `why` when asked for.
void* loadLibrary(const QString& file, QStringList* why = nullptr)
{
    if (void* handle = loadedLibraries().value(file))
        return handle;
    // The program folder first, then the installation's own library folder, then the
    // plain name through the system's library search.
    QStringList candidates{programDirectory() + QLatin1Char('/') + file};
    if (const QString installed = installedLibraryDirectory(); !installed.isEmpty())
        candidates << installed + QLatin1Char('/') + file;
    candidates << file;
    QStringList failures;
    void* handle = nullptr;
    for (const QString& candidate : std::as_const(candidates)) {
        handle = dlopen(candidate.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            break;
        failures << QString::fromLocal8Bit(dlerror());
    }
    if (!handle) {
        if (why)
            *why = failures;
        else
            for (const QString& failure : std::as_const(failures))
                std::fprintf(stderr, "tavrinel: %s\n", qUtf8Printable(failure));
        return nullptr;
    }
    loadedLibraries().insert(file, handle);
    return handle;
}
} // namespace

void* bindOutsideFunction(const QString& libraryFile, const char* function)
{
    void* handle = loadLibrary(libraryFile);
    void* address = handle ? dlsym(handle, function) : nullptr;
    if (!address)
        runtimeError(0, QCoreApplication::translate("error", "无法找到指定DLL库文件“%1”中的输出命令“%2”")
                            .arg(libraryFile, QString::fromLatin1(function)));
    return address;
}

bool outsideFunctionAvailable(const QString& libraryFile, const char* function, QString* why)
{
    QStringList failures;
    void* handle = loadLibrary(libraryFile, &failures);
    if (handle && dlsym(handle, function))
        return true;
    if (why)
        *why =
            handle ? QStringLiteral("%1 has no %2").arg(libraryFile, QString::fromLatin1(function)) : failures.value(0);
    return false;
}

void unloadOutsideLibraries()
{
    for (void* handle : std::as_const(loadedLibraries()))
        dlclose(handle);
    loadedLibraries().clear();
}
