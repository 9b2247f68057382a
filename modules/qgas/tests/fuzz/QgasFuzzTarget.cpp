// Fuzz entry point: what the asset/config client reads from its servers and its cache folder. The
// first byte picks the reader, the rest is its input. No reader raises or crashes; what reads
// writes back to what reads the same, an access time that reads writes as it read, and no
// resource id of an answer names a file outside the cache folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Cache/Migration.hpp"
#include "modules/qgas/Data/QGASData.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qvcs/QVCSPaths.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

template <class T>
std::optional<T> ReadRecord(Bytes input) {
    fuzz::CheckContainer<T>(input);
    std::optional<T> record;
    std::optional<base::Error> error;
    if (qgas::QGASFacade().TryDeserialize(input, record, error) != record.has_value()) fuzz::Broken();
    return record;
}

void CheckAccessTime(const std::optional<std::string>& text) {
    if (!text) return;
    const auto time = qgas::CacheController::ParseAccessTime(*text);
    if (!time) return;
    const std::string written = qgas::CacheController::FormatAccessTime(*time);
    if (qgas::CacheController::ParseAccessTime(written) != time) fuzz::Broken();
}

void ReadMeta(Bytes input) {
    if (const auto meta = ReadRecord<qgas::CachedResourceMetaV2>(input)) CheckAccessTime(meta->LastAccessTimeUtc);
}

void ReadContentAnswer(Bytes input) {
    const auto answer = ReadRecord<qgas::ResourcesResponseModelV2>(input);
    if (!answer || !answer->Value) return;
    const std::filesystem::path folder = "/cache/qgas_cache";
    for (const qgas::ResourceResponseModel& entry : *answer->Value) {
        if (!entry.ResourceId) continue;
        const auto path = qvcs::QVCSPaths::Resolve(folder, *entry.ResourceId);
        if (!path) continue;
        const auto relative = path->lexically_relative(folder);
        if (relative.empty() || *relative.begin() == "..") fuzz::Broken();
    }
}

// The older client's JSON files, as the migration converts them.
template <class Legacy>
void ReadLegacy(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return;
    try {
        const Legacy legacy = json.get<Legacy>();
        if constexpr (std::is_same_v<Legacy, qgas::CachedResourceMeta>) {
            CheckAccessTime(legacy.LastAccessTimeUtc);
            (void)qgas::CachedResourceMetaV2GeneratedContainer::SerializeContainer(legacy.ToMetaV2());
        } else {
            (void)qgas::CoordContentResponseModelV2GeneratedContainer::SerializeContainer(legacy.ToV2());
        }
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
        // What the readers refuse.
    } catch (const base::Exception&) {
        // A text beyond the format's limits is refused by the writer.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 7) {
        case 0: ReadMeta(input); break;
        case 1: (void)ReadRecord<qgas::CoordResponseModelV2>(input); break;
        case 2: (void)ReadRecord<qgas::CoordContentResponseModelV2>(input); break;
        case 3: ReadContentAnswer(input); break;
        case 4: ReadLegacy<qgas::CachedResourceMeta>(fuzz::AsText(input)); break;
        case 5: ReadLegacy<qgas::CoordContentResponseModel>(fuzz::AsText(input)); break;
        default: (void)qgas::QGASServerLink::Parse(fuzz::AsText(input)); break;
    }
    return 0;
}
