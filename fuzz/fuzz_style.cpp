// Feeds arbitrary bytes to the style-file reader, embedded images included.
#include "parser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const she::ParseResult result =
        she::parseStyle(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Either a model or a reason, never neither.
    if (!result.model && result.error.isEmpty())
        __builtin_trap();
    return 0;
}
