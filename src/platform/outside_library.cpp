#include "platform/outside_library.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>
#include <dlfcn.h>

namespace {
QHash<QString, void*>& loadedLibraries()
{
    static QHash<QString, void*> libraries;
    return libraries;
}

void* loadLibrary(const QString& file)
{
    if (void* handle = loadedLibraries().value(file))
        return handle;
    const QByteArray beside = (programDirectory() + QLatin1Char('/') + file).toLocal8Bit();
    void* handle = dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "tavrinel: %s\n", dlerror());
        // A plain name is looked up by the system's library search.
        handle = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            std::fprintf(stderr, "tavrinel: %s\n", dlerror());
    }
    if (handle)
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

void unloadOutsideLibraries()
{
    for (void* handle : std::as_const(loadedLibraries()))
        dlclose(handle);
    loadedLibraries().clear();
}
