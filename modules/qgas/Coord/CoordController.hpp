#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Coord/InternetStateProvider.hpp"
#include "modules/qgas/Network/Headers.hpp"
#include "modules/qgas/Network/QGASServerLink.hpp"
#include "modules/qgas/RequestHelper.hpp"

namespace qgas {

// Keeps the CDN hosts the resources are downloaded from: the saved list at once, then GET
// "coord" until an answer brings a non-empty list, waiting the server link's delays between
// attempts (the last one repeated). Main thread only.
class CoordController {
public:
    static constexpr const char* _CoordApi = "coord";
    // Ahead of every other request in the queue.
    static constexpr std::int32_t kPriority = 2147483647;

    // Loads the saved list and sends the first request at once. None may be null.
    CoordController(std::shared_ptr<network::QNetwork> network, std::shared_ptr<QGASServerLink> serverLink,
                    std::shared_ptr<CacheController> cacheController,
                    std::shared_ptr<InternetStateProvider> internetStateProvider,
                    engine::Ref<RequestHelper> requestHelper,
                    std::shared_ptr<IRequestsHeadersProvider> requestsHeadersProvider);
    ~CoordController();
    CoordController(const CoordController&) = delete;
    CoordController& operator=(const CoordController&) = delete;

    const std::optional<std::vector<std::string>>& CDNs() const noexcept { return _cdns; }
    bool HasCDNs() const noexcept { return _cdns && !_cdns->empty(); }
    // Raised each time an answer brings a non-empty list.
    base::Event<> OnCDNsUpdated;

    void RequestCoordUntilGot();
    void ResetRequestCoordCooldown();
    void RefreshCDNs();
    // The resource requests start the chain over from the first delay.
    void SetRequestCoordCooldownIndex(std::int32_t index) noexcept { _requestCoordCooldownIndex = index; }
    std::int32_t RequestCoordCooldownIndex() const noexcept { return _requestCoordCooldownIndex; }
    float RequestCoordCooldown() const noexcept { return _requestCoordCooldown; }
    bool IsRequestInFlight() const noexcept { return _currentRequestForCoord.has_value(); }

private:
    void RequestCdns();
    void RequestCoord(std::function<void(bool)> callback);
    void OnCoordAnswered(const network::QNetworkRequestSucceedResult& result,
                         const std::function<void(bool)>& callback);
    void OnRequestCoordResult(bool success);
    engine::Routine WaitCooldown();
    // Hosts the downloads may use (https, or http to loopback).
    static std::vector<std::string> AllowedHosts(const std::vector<std::string>& hosts);

    std::shared_ptr<network::QNetwork> network_;
    std::shared_ptr<QGASServerLink> serverLink_;
    std::shared_ptr<CacheController> cache_;
    std::shared_ptr<InternetStateProvider> internet_;
    engine::Ref<RequestHelper> helper_;
    std::shared_ptr<IRequestsHeadersProvider> headers_;

    float _requestCoordCooldown = 0;
    std::int32_t _requestCoordCooldownIndex = 0;
    std::optional<std::vector<std::string>> _cdns;
    std::optional<std::uint64_t> _currentRequestForCoord;
    engine::RoutineHandle waitRoutine_;
    // Answers that come after the controller is gone are dropped.
    std::shared_ptr<CoordController*> self_;
};

}  // namespace qgas
