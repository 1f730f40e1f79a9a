// Feeds arbitrary bytes to the style-file reader, embedded images included.
#include "style/engine/checker.h"
#include "style/engine/parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const she::ParseResult result =
        she::parseStyle(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Either a model or a reason, never neither.
    if (!result.model && result.error.isEmpty())
        __builtin_trap();
    // The checker reads the same bytes on and finds an error exactly where the engine refuses.
    const auto found = she::checkStyle(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool error = std::any_of(found.begin(), found.end(), [](const she::Diagnostic& d) {
        return d.severity == she::Diagnostic::Severity::Error;
    });
    if (error == bool(result.model))
        __builtin_trap();
    return 0;
}
