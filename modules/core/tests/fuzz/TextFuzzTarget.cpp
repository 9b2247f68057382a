// Fuzz entry point: gzip data and rich text, as downloads and language files bring them. The
// first byte picks the reader (and, for text, the label's settings), the rest is its input.
// Neither raises or crashes; what decompresses compresses and decompresses back the same, and a
// layout never shows more characters than the text holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/TextLayout.hpp"
#include "modules/core/Utils/GZipUtils.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

void Decompress(Bytes input, bool web) {
    const auto result = web ? core::GZipUtils::DecompressWeb(input) : core::GZipUtils::DecompressFile(input);
    if (!result || !*result) return;
    const auto packed = core::GZipUtils::Compress(std::span<const std::uint8_t>(**result));
    if (!packed) std::abort();
    const auto again = core::GZipUtils::DecompressFile(std::span<const std::uint8_t>(*packed));
    if (!again || !*again || **again != **result) std::abort();
}

void Lay(std::uint8_t flags, std::string_view text) {
    engine::TextSettings settings;
    settings.fontSize = (flags & 1) != 0 ? 12.0f : 36.0f;
    settings.wrap = (flags & 2) != 0;
    settings.overflow = static_cast<engine::TextOverflow>((flags >> 2) % 4);
    settings.rightToLeft = (flags & 16) != 0;
    settings.lineSpacing = (flags & 32) != 0 ? -50.0f : 10.0f;
    const engine::Rect rect{0, 0, (flags & 64) != 0 ? 0.0f : 300.0f, 120};
    const engine::TextInfo info = engine::TextLayout::Layout(text, settings, rect);
    if (info.characterCount < 0 || static_cast<std::size_t>(info.characterCount) > text.size() + 1 ||
        info.characterCount > static_cast<int>(engine::TextLayout::kMaxCharacters))
        std::abort();
    (void)engine::TextLayout::PreferredSize(text, settings, rect.width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: Decompress(input, false); break;
        case 1: Decompress(input, true); break;
        default: Lay(static_cast<std::uint8_t>(data[0] / 3), fuzz::AsText(input)); break;
    }
    return 0;
}
