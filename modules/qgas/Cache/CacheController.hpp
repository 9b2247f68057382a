#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/qgas/Cache/CacheActions.hpp"
#include "modules/qgas/Data/QGASData.hpp"
#include "modules/qgas/RequestHelper.hpp"

namespace qgas {

// The client's disk cache: one file per resource (its id, which may hold "/") with a ".qvm" meta
// record beside it, and the coordinator's "coord" file. Resource bytes are read (with their CRC
// check) and written on a thread per task, the expiry clean-up on a thread of its own; outcomes
// reach the main thread through the main-thread dispatcher. Meta records, "coord" and the
// migration are handled on the calling thread. Every file error is reported, never raised.
class CacheController {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Clock = std::chrono::system_clock;

    // Migrates an older JSON cache once (synchronously), then starts the expiry clean-up. The
    // folder is the persistent data path's "qgas_cache" unless one is given.
    explicit CacheController(std::shared_ptr<core::IJsonProvider> jsonProvider,
                             std::optional<std::filesystem::path> cacheFolder = std::nullopt);
    // Waits for the worker threads (sleeping time-outs end at once).
    ~CacheController();
    CacheController(const CacheController&) = delete;
    CacheController& operator=(const CacheController&) = delete;

    const std::filesystem::path& CacheFolder() const noexcept;

    // Not empty, not ending in ".qvm", not "coord", and a relative path that stays in the cache
    // folder; each rejection is reported as invalid_value with the id.
    bool ValidateResourceId(std::string_view resourceId) const;
    bool IsResourceCached(const std::string& resourceId) const;
    // Waits while a write is in progress.
    bool IsCachingResource(const std::string& resourceId) const;
    // No CRC check, no access time update.
    std::optional<std::filesystem::path> ProvideResourcePath(const std::string& resourceId) const;
    void ProvideResourcePath(const std::vector<std::string>& resourcesId,
                             std::map<std::string, std::filesystem::path>& pathDictionary,
                             std::vector<std::string>& failedResources) const;
    // One outcome on the main thread: the verified bytes, or onFailed (at once for an invalid or
    // missing resource, after `timeOutSeconds` > 0 when the read takes longer).
    void ProvideResourceAsBytesArray(const std::string& resourceId, float timeOutSeconds,
                                     std::function<void(const Bytes&)> onSuccess, std::function<void()> onFailed);
    // A routine on `helper`: onComplete with the ids that were read and verified, on the frame
    // after the last read ends (in the call when every read fails at once).
    void ProvideResourcesAsDictionary(RequestHelper& helper, const std::vector<std::string>& resourcesId,
                                      float timeOutSeconds,
                                      std::function<void(const std::map<std::string, Bytes>&)> onComplete);
    std::optional<CachedResourceMetaV2> GetCachedResourceMeta(const std::string& resourceId) const;
    void UpdateResourceExpirationSeconds(const std::string& resourceId, std::int32_t expirationSeconds);
    // Writes the bytes and the meta record on a thread of its own; onCachedStateUpdated(result)
    // on the main thread.
    void CacheResource(const std::string& resourceId, Bytes resourceContent, CachedResourceMetaV2 meta,
                       std::function<void(bool)> onCachedStateUpdated);
    void ClearCachedResource(const std::string& resourceId);
    void CacheCoord(const CoordContentResponseModelV2& coordModel);
    std::optional<Bytes> GetCoordsContent() const;
    void ClearCoordsContent();

    // "MM/dd/yyyy HH:mm:ss", UTC.
    static std::string FormatAccessTime(Clock::time_point time);
    // The same form (one or two digits for all but the year); none when it does not parse.
    static std::optional<Clock::time_point> ParseAccessTime(std::string_view text);

    struct Shared;

private:
    void ClearUnusedFiles();

    std::shared_ptr<core::IJsonProvider> jsonProvider_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace qgas
