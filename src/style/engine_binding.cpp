#include "style/engine_binding.h"

#include "platform/outside_library.h"

namespace {
using AttachFunction = int (*)(const char* path, const char* password);
using LastErrorFunction = const char* (*)();
} // namespace

int StyleAttachEx(const QString& path, const QString& password)
{
    static const auto attach =
        reinterpret_cast<AttachFunction>(bindOutsideFunction(QString::fromLatin1(kStyleEngineFile), "StyleAttachEx"));
    const QByteArray pathBytes = path.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    return attach(pathBytes.constData(), passwordBytes.constData());
}

QString StyleLastError()
{
    static const auto lastError = reinterpret_cast<LastErrorFunction>(
        bindOutsideFunction(QString::fromLatin1(kStyleEngineFile), "StyleLastError"));
    const char* reason = lastError();
    return QString::fromUtf8(reason ? reason : "");
}
