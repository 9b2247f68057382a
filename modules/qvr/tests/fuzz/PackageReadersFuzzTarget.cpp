// Fuzz entry point: any bytes through every reader of resource packages. The first byte picks
// the readers, the rest is the package (or, for the listing, its JSON text). No reader raises
// or crashes, and unpacking writes nothing outside the folder it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/Indexed/QvrPackageParserBase.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/QvrPackageLayout.hpp"
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The hashes worth asking for: every resource the table lists (a few), the listing's, and one
// that no package holds.
std::vector<std::uint32_t> WantedHashes(Bytes package) {
    std::vector<std::uint32_t> hashes{qvr::HashValue::Hash("qvr_content"), 0x12345678u};
    qvr::QvrPackageLayout layout;
    std::string error;
    if (qvr::QvrPackageLayout::TryRead(package, layout, error))
        for (const auto& r : layout.Resources()) {
            if (hashes.size() >= 8) break;
            hashes.push_back(r.hash_name);
        }
    return hashes;
}

template <class Parser>
void ReadIndexed(Bytes package, const std::vector<std::uint32_t>& hashes) {
    Parser parser;
    if (parser.Initialize(package)) {
        for (const std::uint32_t hash : hashes) {
            std::optional<std::vector<std::uint8_t>> bytes;
            const bool ok = parser.TryGetResourceBytes(hash, bytes);
            if (ok != bytes.has_value()) std::abort();
            if (ok && !parser.ContainsHash(hash)) std::abort();
            std::optional<std::string> text;
            (void)parser.TryGetResourceString(hash, qvr::TextEncoding::Utf16LE, text);
        }
    } else if (parser.LastError().empty()) {
        std::abort();
    }
    parser.Dispose();
}

void ReadAllIndexed(Bytes package) {
    const auto hashes = WantedHashes(package);
    ReadIndexed<qvr::QuickQvrPackageParser>(package, hashes);
    ReadIndexed<qvr::SimpleQvrPackageParser>(package, hashes);
    ReadIndexed<qvr::CategorizedQuickQvrPackageParser>(package, hashes);
    ReadIndexed<qvr::CategorizedSimpleQvrPackageParser>(package, hashes);
    ReadIndexed<qvr::QVRPackageParser>(package, hashes);
    {
        qvr::CategoriesOnlyQvrPackageParser parser;
        if (parser.Initialize(package)) (void)parser.CategoryCount(hashes.front());
    }
    for (const std::uint32_t hash : hashes) {
        qvr::SingleResourceQvrPackageParser parser;
        const bool ok = parser.Initialize(package, hash);
        // A package that reads may still lack the resource; one that does not read yields nothing.
        if (!ok && parser.TryGetResourceBytes()) std::abort();
        (void)parser.TryGetResourceString(qvr::TextEncoding::Utf16LE);
    }
}

void ReadAllStreaming(Bytes package) {
    const auto hashes = WantedHashes(package);
    const std::string copy(reinterpret_cast<const char*>(package.data()), package.size());
    for (const std::uint32_t hash : hashes) {
        std::optional<std::vector<std::uint8_t>> fromMemory;
        qvr::QvrFailMessage fail;
        const bool ok = qvr::OptimizedSingleResourceQvrPackageParser::TryGetBytes(package, hash, fromMemory, fail);
        if (ok != fromMemory.has_value()) std::abort();
        std::istringstream stream(copy);
        std::optional<std::vector<std::uint8_t>> fromStream;
        // A stream and the same bytes in memory read alike.
        if (qvr::OptimizedSingleResourceQvrPackageParser::TryGetBytes(&stream, hash, fromStream, fail) != ok ||
            fromStream != fromMemory)
            std::abort();
    }
    qvr::OptimizedMultipleResourceQvrPackageParser::Results all;
    qvr::QvrFailMessage fail;
    if (qvr::OptimizedMultipleResourceQvrPackageParser::TryGetByteFiles(package, std::span(hashes), all, fail) &&
        (!all || all->size() != hashes.size()))
        std::abort();
    const std::vector<std::string> names{"qvr_content", "", "a/b"};
    std::optional<std::vector<std::string>> texts;
    (void)qvr::OptimizedMultipleResourceQvrPackageParser::TryGetStringFiles(package, std::span(names), texts, fail,
                                                                            qvr::TextEncoding::Utf16LE);
}

// The listing and both ways of unpacking, into a folder of their own inside a scratch folder:
// nothing may appear beside that folder.
void Unpack(Bytes package) {
    qvr::QVRPackageParser parser;
    if (!parser.Initialize(package)) return;
    (void)parser.FindContent();
    const fuzz::ScratchFolder scratch("qvr-unpack");
    const auto byContent = scratch.Path() / "by-content";
    const auto byHashes = scratch.Path() / "by-hashes";
    std::filesystem::create_directories(byContent);
    std::filesystem::create_directories(byHashes);
    (void)parser.UnpackByContentFile(byContent);
    (void)parser.UnpackByHashes(byHashes);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Path())) ++entries;
    if (entries != 2 || !scratch.HoldsOnlyItsOwn()) std::abort();
    parser.Dispose();
}

void ReadListing(std::string_view text) {
    const auto listing = qvr::QvrContentData::FromJson(text);
    if (!listing) return;
    const auto again = qvr::QvrContentData::FromJson(listing->ToJson());
    if (!again || *again != *listing) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: ReadAllIndexed(input); break;
        case 1: ReadAllStreaming(input); break;
        case 2: Unpack(input); break;
        default: ReadListing(fuzz::AsText(input)); break;
    }
    return 0;
}
