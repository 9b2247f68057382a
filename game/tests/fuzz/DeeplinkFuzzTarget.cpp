// Fuzz entry point: the deep link check that stands between the native launch and the features.
// It never crashes, and what it lets through is short, valid UTF-8 without control characters.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Utf.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link = fuzz::AsText(std::span<const std::uint8_t>(data, size));
    if (!game::DeeplinkHandler::IsAcceptable(link)) return 0;
    if (link.size() > game::DeeplinkHandler::MaxDeeplinkBytes) fuzz::Broken();
    const std::u32string codePoints = base::Utf8ToUtf32(link);
    // Valid UTF-8 decodes and encodes back to the very same bytes.
    if (base::Utf32ToUtf8(codePoints) != link) fuzz::Broken();
    for (const char32_t c : codePoints)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) fuzz::Broken();
    return 0;
}
