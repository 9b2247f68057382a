// Fuzz entry point: what servers and settings hand the back-end helpers. The first byte picks the
// reader: a gzip response body, the server settings asset, request headers ("key:value" lines)
// and a shipped address under a server base. None raises an unexpected error or crashes; what
// inflates compresses and inflates back the same, and every header let through passes the check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Exceptions.hpp"
#include "modules/backend/Headers/GZipHelper.hpp"
#include "modules/backend/Headers/HeaderValidator.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"

namespace {

// Catches just the exception that stands for bad input. The round trip runs outside the try, so an
// exception while inflating our own compressed data ends the run as a failure.
void Inflate(const std::uint8_t* data, std::size_t size) {
    const backend::GZipHelper::Bytes input(data, data + size);
    std::optional<backend::GZipHelper::Bytes> output;
    try {
        output = backend::GZipHelper::Decompress(input);
    } catch (const base::InvalidOperationException&) { return; }
    if (!output || output->size() > backend::GZipHelper::kMaxDecompressedBytes) return;
    const auto again = backend::GZipHelper::Decompress(backend::GZipHelper::Compress(output));
    // An empty output may come back as null or as empty; any other output must come back byte for
    // byte.
    if (output->empty() ? (again && !again->empty()) : (!again || *again != *output)) std::abort();
}

// A text that does not parse is an accepted outcome. For a parsed one, every link must be non-null
// and both lookups by its own name must return without throwing; what they return is not compared.
void Settings(std::string_view text) {
    const auto asset = backend::ServerSettingsAsset::Parse(text, "fuzz.json");
    if (!asset) return;
    for (const auto& link : asset->links()) {
        if (!link) std::abort();
        (void)asset->GetTimeout(link->ModuleName());
        (void)asset->GetLink(link->ModuleName());
    }
}

void Headers(std::string_view text, bool abortOnError) {
    backend::HeaderMap headers;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: find then gives npos, and min turns it into the end of
        // the text. For "a:1\nb" the first line ends at 3 and the second at 5.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t colon = line.find(':');
        // A line without a colon becomes a key with an absent value. Otherwise the first colon
        // splits, so "a:b:c" gives key "a" and value "b:c".
        if (colon == std::string_view::npos) headers.emplace(std::string(line), std::nullopt);
        else headers.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)));
        start = end + 1;
    }
    std::optional<backend::HeaderMap> valid;
    (void)backend::HeaderValidatorInternal::ValidateHeadersWithAnalytics(headers, "https://fuzz.example/", abortOnError,
                                                                         valid);
    // Headers were passed in, so a map must come out, even an empty one or one cut short by an
    // abort.
    if (!valid) std::abort();
    for (const auto& [key, value] : *valid) {
        backend::HeaderErrorType error{};
        if (!backend::HeaderValidator::ValidateHeaderKeyValue(
                key, value ? std::optional<std::string_view>(*value) : std::nullopt, error))
            std::abort();
    }
}

void Address(std::string_view text) {
    const std::size_t split = text.find('\n');
    const std::string_view shipped = text.substr(0, split);
    // Without a newline there is no base. The test for npos is needed because npos + 1 wraps to 0,
    // which would make the whole text the base.
    const std::string base(split == std::string_view::npos ? std::string_view() : text.substr(split + 1));
    const std::string resolved = backend::ServerAddress::Resolve(shipped, base);
    if (base.empty() && resolved != shipped) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Must come before data[0] is read.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 7 gives 2, the header reader that goes on after a bad pair. The other bytes
    // are the reader's input, which is empty for a one-byte run.
    switch (data[0] % 5) {
        case 0: Inflate(data + 1, size - 1); break;
        case 1: Settings(text); break;
        case 2: Headers(text, false); break;
        case 3: Headers(text, true); break;
        default: Address(text); break;
    }
    return 0;
}
