// Feeds arbitrary bytes to the style-file reader, embedded images included, and
// a style built from the same bytes whose sections inherit one another.
#include "style/engine/checker.h"
#include "style/engine/model.h"
#include "style/engine/parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Either a model or a reason, never neither; and the checker, which reads on
// past each fault, finds an error exactly where the engine refuses.
void readAgreeing(QByteArrayView bytes)
{
    const she::ParseResult result = she::parseStyle(bytes);
    if (!result.model && result.error.isEmpty())
        __builtin_trap();
    const auto found = she::checkStyle(bytes);
    const bool error = std::any_of(found.begin(), found.end(), [](const she::Diagnostic& d) {
        return d.severity == she::Diagnostic::Severity::Error;
    });
    if (error == bool(result.model))
        __builtin_trap();
}

// Each pair of bytes a section: the first names its kind and state, the second
// the section it inherits (none for a quarter of them). Deep chains, loops and
// chains reached through a kind's or a state's fallback come up at once rather
// than after many lucky changes to a text. The first 64 pairs are enough for
// chains past any limit, and keep a long input as quick as a short one.
QByteArray builtStyle(const std::uint8_t* data, std::size_t size)
{
    size = std::min<std::size_t>(size, 128);
    const auto name = [](std::uint8_t byte) {
        const auto kind = she::Kind(byte % she::kKindCount);
        const auto state = she::LookState(byte / she::kKindCount % she::kLookStateCount);
        return she::sectionText({kind, state}).toUtf8();
    };
    QByteArray text(".SHE 1\n");
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += '[' + name(data[i]) + "]\n";
        if (data[i + 1] % 4 != 0)
            text += "inherits = " + name(data[i + 1]) + '\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAgreeing(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    readAgreeing(builtStyle(data, size));
    return 0;
}
