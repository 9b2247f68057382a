#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Coord/CoordController.hpp"
#include "modules/qgas/Coord/InternetStateProvider.hpp"
#include "modules/qgas/Network/Headers.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/RequestHelper.hpp"
#include "modules/qgas/Requests/QGASRequest.hpp"
#include "modules/qgas/Requests/ResourceRequests.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace qgas {

// The asset/config client's public face: named remote resources as bytes or local paths, from the
// disk cache first, else from the service and its CDN hosts. Every answer from the cache is
// followed 0.1 s later by one update check for all ids served in that interval, so a changed
// resource is fetched in the background. One per process; every call and every callback is on
// the main thread. Absent callbacks are skipped; a larger priority is served first.
class ResourcesProvider final : public localization::IResourcesProvider {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Paths = std::map<std::string, std::string>;
    using BytesCallback = std::function<void(const Bytes&)>;
    using BytesMapCallback = std::function<void(const ResourceBytes&)>;
    using PathCallback = std::function<void(const std::string&)>;
    using PathsCallback = std::function<void(const Paths&)>;
    using FailedCallback = std::function<void()>;
    using FailedIdsCallback = std::function<void(const std::vector<std::string>&)>;
    using RequestPtr = std::shared_ptr<QGASRequest>;

    static constexpr int _DefaultRequestsQueueSize = 4;
    static constexpr float _FileExistsTimeoutSeconds = 5.0f;
    static constexpr float _AccumulatingUpdateRequestsInterval = 0.1f;

    // Sets up analytics, migrates and cleans the cache ("qgas_cache" of the persistent data path),
    // makes the kept "[QGAS]RequestHelper" object and sends the first GET "coord" at once. None of
    // the services may be null (an argument-null error).
    ResourcesProvider(std::shared_ptr<wrappers::IConfigController> configController,
                      std::shared_ptr<QGASServerLink> serverLink, std::shared_ptr<core::IJsonProvider> jsonProvider,
                      std::shared_ptr<IRequestsHeadersProvider> requestsHeadersProvider,
                      std::shared_ptr<network::QNetwork> network, int requestsQueueSize = _DefaultRequestsQueueSize);
    ~ResourcesProvider() override;
    ResourcesProvider(const ResourcesProvider&) = delete;
    ResourcesProvider& operator=(const ResourcesProvider&) = delete;

    // The id is valid and its file is in the cache; sends nothing.
    bool IsResourceCached(const std::string& resourceId) override;

    RequestPtr GetResourceAsBytesArray(const std::string& resourceId, BytesCallback onSuccess, FailedCallback onFailed,
                                       int priority = 0);
    RequestPtr GetResourceAsBytesArray(const std::string& resourceId, BytesCallback onSuccess, FailedCallback onFailed,
                                       BytesCallback onRetrySuccess, int priority = 0);
    // Repeated ids count once. onSuccess may run several times, each with a larger map.
    RequestPtr GetResourcesAsBytesArrays(const std::vector<std::string>& resourcesId, BytesMapCallback onSuccess,
                                         FailedIdsCallback onFailed, int priority = 0);
    RequestPtr GetResourcesAsBytesArrays(const std::vector<std::string>& resourcesId, BytesMapCallback onSuccess,
                                         FailedIdsCallback onFailed, BytesMapCallback onRetrySuccess, int priority = 0);

    // The cached file's path now (and an update check), or false with an empty path and a
    // download started with no callbacks: the caller asks again later.
    [[nodiscard]] bool GetResourcePath(const std::string& resourceId, std::string& resourcePath) override;
    RequestPtr GetResourcePath(const std::string& resourceId, PathCallback onSuccess, FailedCallback onFailed,
                               int priority = 0);
    RequestPtr GetResourcePath(const std::string& resourceId, PathCallback onSuccess, FailedCallback onFailed,
                               PathCallback onRetrySuccess, int priority = 0);
    RequestPtr GetResourcePathAsync(const std::string& resourceId, PathCallback onSuccess, FailedCallback onFailed,
                                    int priority = 0);
    // The localization interface's form of the one above with a retry callback.
    void GetResourcePathAsync(const std::string& resourceId, PathCallback onSuccess, FailedCallback onFailed,
                              PathCallback onRetrySuccess, int priority) override;
    // Paths are reported only once each downloaded file exists (at most 5 s of waiting).
    RequestPtr GetResourcesPaths(const std::vector<std::string>& resourcesId, PathsCallback onSuccess,
                                 FailedIdsCallback onFailed, int priority = 0);
    RequestPtr GetResourcesPaths(const std::vector<std::string>& resourcesId, PathsCallback onSuccess,
                                 FailedIdsCallback onFailed, PathsCallback onRetrySuccess, int priority = 0);
    RequestPtr GetResourcesPathsAsync(const std::vector<std::string>& resourcesId, PathsCallback onSuccess,
                                      FailedIdsCallback onFailed, int priority = 0);
    RequestPtr GetResourcesPathsAsync(const std::vector<std::string>& resourcesId, PathsCallback onSuccess,
                                      FailedIdsCallback onFailed, PathsCallback onRetrySuccess, int priority = 0);

    // Deletes the cached file and its meta record; reported as "invalidated" either way.
    void InvalidateResource(const std::string& resourceId) override;

    int RequestsQueueSize() const noexcept { return requestsQueueSize_; }
    const std::shared_ptr<network::QNetwork>& Network() const noexcept { return network_; }
    const std::shared_ptr<QGASServerLink>& ServerLink() const noexcept { return serverLink_; }
    const std::shared_ptr<CacheController>& Cache() const noexcept { return cache_; }
    const std::shared_ptr<CoordController>& Coord() const noexcept { return coord_; }
    ResourceRequests& Requests() noexcept { return *requests_; }
    const engine::Ref<RequestHelper>& Helper() const noexcept { return helper_; }
    std::uint64_t LastResourceRequestId() const noexcept { return _lastResourceRequestId; }

private:
    struct PathWait;

    RequestPtr GenerateResourceRequest();
    void ScheduleUpdate(const std::vector<std::string>& resourcesIds);
    engine::Routine RequestUpdates();
    void RequestResource(const std::string& resourceId, int priority);
    void WaitForResourceExists(const std::string& resourceId, std::function<void()> onWaitEnded);
    engine::Routine WaitingForResourceExists(std::string resourceId, std::function<void()> onWaitEnded);
    // Waits for each downloaded file, then hands over the paths found and the ids without one.
    void WaitForPaths(const ResourceBytes& downloaded,
                      std::function<void(const Paths&, const std::vector<std::string>&)> onEnded);
    void Track(engine::RoutineHandle handle);

    std::shared_ptr<wrappers::IConfigController> configController_;
    std::shared_ptr<QGASServerLink> serverLink_;
    std::shared_ptr<core::IJsonProvider> jsonProvider_;
    std::shared_ptr<IRequestsHeadersProvider> headers_;
    std::shared_ptr<network::QNetwork> network_;
    int requestsQueueSize_;
    std::shared_ptr<InternetStateProvider> internet_;
    std::shared_ptr<CacheController> cache_;
    engine::Ref<RequestHelper> helper_;
    std::shared_ptr<CoordController> coord_;
    std::unique_ptr<ResourceRequests> requests_;

    std::set<std::string> _resourcesToUpdate;
    std::uint64_t _lastResourceRequestId = 0;
    engine::RoutineHandle _updateRoutine;
    std::vector<engine::RoutineHandle> routines_;
    // Cache reads and downloads that end after the provider is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qgas
