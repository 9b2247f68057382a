#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Coord/CoordController.hpp"
#include "modules/qgas/Coord/InternetStateProvider.hpp"
#include "modules/qgas/Network/Headers.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/RequestHelper.hpp"
#include "modules/qgas/Requests/QGASRequest.hpp"

namespace qgas {

using ResourceBytes = std::map<std::string, std::vector<std::uint8_t>>;

// One request for resources.
struct RequestResourceModel {
    std::vector<std::string> ResourcesId;
    std::function<void(const ResourceBytes&)> OnSuccess;
    std::function<void(const std::vector<std::string>&)> OnFailed;
    std::function<void(const ResourceBytes&)> OnRetrySuccess;
    bool NeedCallCallbacks = true;
    // Larger first.
    std::int32_t Priority = 0;
    // A silent retry made by the requests themselves.
    bool IsSilent = false;
    std::shared_ptr<QGASRequest> QgasRequest;
    // Ids the caller could not read from the cache (a read that failed or timed out, a missing or
    // unreadable meta record) though a file may be there: asked for as missing ones are, without
    // their ETag, and handed over when downloaded, so that the caller still hears of each.
    std::set<std::string> UnreadFromCache;

    RequestResourceModel Clone() const { return *this; }
};

// Response codes after which a request is not retried.
struct SkipCodes {
    static bool NeedRetryByCode(std::int64_t responseCode) noexcept {
        return responseCode != 200 && responseCode != 304 && responseCode != 404;
    }
};

// Fetches resources: one POST "content" with the cached ETags, then the changed resources one
// after another from the CDN hosts, CRC checked, handed to the caller and written to the cache.
// At most the queue size of requests run at once, the rest wait by priority; failures are
// retried silently at the server link's delays. Main thread only.
class ResourceRequests {
public:
    static constexpr const char* _ResourceApi = "content";

    struct InitData {
        std::shared_ptr<QGASServerLink> ServerLink;
        std::shared_ptr<CacheController> CacheController_;
        std::shared_ptr<IRequestsHeadersProvider> RequestsHeadersProvider;
        std::shared_ptr<network::QNetwork> Network;
        engine::Ref<RequestHelper> RequestHelper_;
        std::shared_ptr<CoordController> CoordController_;
        std::shared_ptr<InternetStateProvider> InternetStateProvider_;
        int RequestsQueueSize = 4;
    };

    explicit ResourceRequests(InitData initData);
    ~ResourceRequests();
    ResourceRequests(const ResourceRequests&) = delete;
    ResourceRequests& operator=(const ResourceRequests&) = delete;

    void RequestResource(RequestResourceModel requestModel);

    int RequestsInProcess() const noexcept { return _requestsInProcess; }
    int RequestsWaiting() const noexcept { return static_cast<int>(_waitList.size()); }
    bool HasSilentRetries(const std::string& key) const { return _retriesRoutines.contains(key); }
    static std::string KeyOf(const std::vector<std::string>& ids);

private:
    using ModelPtr = std::shared_ptr<RequestResourceModel>;
    struct Sequence;
    struct RetryLoop;

    bool SlotFree() const noexcept;
    void AddRequestToWaitList(const ModelPtr& model);
    engine::Routine TimeoutForRequestInWaitList(ModelPtr model, float seconds);
    void DoNextRequestInWaitList();
    void HandleCdNsUpdated();
    void RequestResourceUrl(const ModelPtr& model);
    std::string GetResourcesApiUrl() const;
    void OnContentAnswered(const ModelPtr& model, const network::QNetworkRequestSucceedResult& result);
    void StartRequestResourcesFromCdn(const ModelPtr& model, std::vector<ResourceResponseModel> entries);
    void RequestResourceFromCdn(const std::shared_ptr<Sequence>& sequence, std::size_t index,
                                std::shared_ptr<std::vector<std::string>> hosts);
    void EndResource(const std::shared_ptr<Sequence>& sequence, bool failed, bool retry);
    engine::Routine WaitForSequence(std::shared_ptr<Sequence> sequence);
    void OnRequestFinished();
    void StartRequestSilentRetries(const RequestResourceModel& model);
    engine::Routine SilentRequestingResource(RequestResourceModel model, std::string key,
                                             std::shared_ptr<RetryLoop> loop);
    void StopRetries(const std::vector<std::string>& resourcesId);
    void StopRetries(const std::string& key);
    void Fail(const RequestResourceModel& model, const std::vector<std::string>& ids) const;

    std::shared_ptr<QGASServerLink> serverLink_;
    std::shared_ptr<CacheController> cache_;
    std::shared_ptr<IRequestsHeadersProvider> headers_;
    std::shared_ptr<network::QNetwork> network_;
    engine::Ref<RequestHelper> helper_;
    std::shared_ptr<CoordController> coord_;
    std::shared_ptr<InternetStateProvider> internet_;
    int _requestsQueueSize;

    std::map<std::string, std::shared_ptr<RetryLoop>> _retriesRoutines;
    std::vector<ModelPtr> _waitList;
    int _requestsInProcess = 0;
    base::ScopedConnection cdnsConnection_;
    std::set<std::uint64_t> inFlight_;
    std::vector<engine::RoutineHandle> routines_;
    // Answers that come after the requests are gone are dropped.
    std::shared_ptr<ResourceRequests*> self_;
};

}  // namespace qgas
