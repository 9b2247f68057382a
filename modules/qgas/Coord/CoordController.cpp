/*
 * Keeps the list of allowed CDN hosts, taken first from the cache and then from the coordinator,
 * and repeats the request until an answer holds at least one allowed host. A failed attempt goes
 * through OnRequestCoordResult to WaitCooldown, which calls RequestCoordUntilGot again.
 * _currentRequestForCoord keeps a second request from starting while one is pending. Network
 * callbacks reach the object through the shared pointer cell self_, which the destructor sets to
 * null.
 */
#include "modules/qgas/Coord/CoordController.hpp"

#include <exception>

#include "base/Exceptions.hpp"
#include "engine/core/Time.hpp"
#include "modules/qgas/Analytics.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qvcs/QVCSPaths.hpp"

namespace qgas {

CoordController::CoordController(std::shared_ptr<network::QNetwork> network, std::shared_ptr<QGASServerLink> serverLink,
                                 std::shared_ptr<CacheController> cacheController,
                                 std::shared_ptr<InternetStateProvider> internetStateProvider,
                                 engine::Ref<RequestHelper> requestHelper,
                                 std::shared_ptr<IRequestsHeadersProvider> requestsHeadersProvider)
    : network_(std::move(network)),
      serverLink_(std::move(serverLink)),
      cache_(std::move(cacheController)),
      internet_(std::move(internetStateProvider)),
      helper_(std::move(requestHelper)),
      headers_(std::move(requestsHeadersProvider)),
      self_(std::make_shared<CoordController*>(this)) {
    if (!network_) throw base::ArgumentNullException("network");
    if (!serverLink_) throw base::ArgumentNullException("serverLink");
    if (!cache_) throw base::ArgumentNullException("cacheController");
    if (!internet_) throw base::ArgumentNullException("internetStateProvider");
    if (!headers_) throw base::ArgumentNullException("requestsHeadersProvider");
    // Must stay last: when offline, the failure callback runs inside this call and already uses
    // self_, the delays and the helper.
    RequestCdns();
}

// The cell is cleared first, so a callback that runs during Abort or later finds null and does
// nothing.
CoordController::~CoordController() {
    *self_ = nullptr;
    if (auto* helper = helper_.Get()) helper->StopRoutine(waitRoutine_);
    if (_currentRequestForCoord) network_->Abort(*_currentRequestForCoord);
}

std::vector<std::string> CoordController::AllowedHosts(const std::vector<std::string>& hosts) {
    std::vector<std::string> allowed;
    for (const auto& host : hosts)
        if (qvcs::QVCSPaths::IsAllowedCdnBase(host)) allowed.push_back(host);
    return allowed;
}

void CoordController::RequestCdns() {
    if (const auto bytes = cache_->GetCoordsContent()) {
        std::optional<CoordContentResponseModelV2> saved;
        std::optional<base::Error> error;
        if (!QGASFacade().TryDeserialize(*bytes, saved, error) || !saved) {
            Analytics::SendGameHandledExceptionMainTread(
                Constants::ModuleName, GameHandledException::parse_error, std::string(_CoordApi),
                error ? std::optional<std::string>(error->message) : std::optional<std::string>("no record"));
            // Removes the unreadable record so that the next start does not fail on it again.
            cache_->ClearCoordsContent();
        } else if (saved->Cdns) {
            // CacheCoord is given the coordinator's list unfiltered, so the hosts have to be
            // checked again when they are loaded.
            auto hosts = AllowedHosts(*saved->Cdns);
            if (!hosts.empty()) _cdns = std::move(hosts);
        }
    }
    // Sent even when cached hosts were found; they only bridge the time until the coordinator
    // answers.
    RequestCoordUntilGot();
}

void CoordController::RequestCoordUntilGot() {
    if (_currentRequestForCoord) return;
    // Zero also lets a wait that is still running end on its next frame; its call here then
    // returns at once if the request is pending.
    _requestCoordCooldown = 0;
    auto self = self_;
    RequestCoord([self](bool success) {
        if (*self) (*self)->OnRequestCoordResult(success);
    });
}

// Asks now instead of after the current wait, and a further failure starts again from the first
// delay.
void CoordController::ResetRequestCoordCooldown() {
    _requestCoordCooldownIndex = 0;
    RequestCoordUntilGot();
}

// Drops the current hosts at once, so there is no list until an answer brings a new one.
void CoordController::RefreshCDNs() {
    _cdns.reset();
    _requestCoordCooldownIndex = 0;
    RequestCoordUntilGot();
}

void CoordController::RequestCoord(std::function<void(bool)> callback) {
    // Being offline counts as a failed attempt, reported inside this call, so the normal cooldown
    // decides when to try again.
    if (!internet_->HasInternet()) {
        callback(false);
        return;
    }
    auto self = self_;
    network::QNetworkRequestModel model(
        serverLink_->GetLink() + _CoordApi, network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(),
        kPriority, Headers::ToNetworkHeaders(Headers::CreateForCoord(*headers_)), std::nullopt,
        static_cast<float>(serverLink_->GetTimeout()),
        [self, callback](const network::QNetworkRequestSucceedResult& result) {
            if (*self) (*self)->OnCoordAnswered(result, callback);
        },
        [self, callback](const network::QNetworkRequestFailedResult&) {
            if (!*self) return;
            (*self)->_currentRequestForCoord.reset();
            callback(false);
        },
        false, false);
    const std::uint64_t id = network_->Get(std::move(model));
    // 0: refused, and the failure has already been handled inside the call.
    if (id != 0) _currentRequestForCoord = id;
}

void CoordController::OnCoordAnswered(const network::QNetworkRequestSucceedResult& result,
                                      const std::function<void(bool)>& callback) {
    // Cleared before the callback, since a request still marked as pending would block the next
    // one.
    _currentRequestForCoord.reset();
    bool got = false;
    try {
        std::vector<std::uint8_t> body;
        if (result.DownloadHandler) body = result.DownloadHandler->TakeData();
        std::optional<CoordResponseModelV2> answer;
        std::optional<base::Error> error;
        // An empty body, a failed parse and a missing record all leave `got` false without a
        // report, and the retry chain goes on.
        if (!body.empty() && QGASFacade().TryDeserialize(body, answer, error) && answer) {
            _cdns = AllowedHosts(answer->Content.Cdns.value_or(std::vector<std::string>{}));
            // An answer whose hosts are all refused counts as a failure: it is neither cached nor
            // announced.
            if (!_cdns->empty()) {
                cache_->CacheCoord(answer->Content);
                OnCDNsUpdated.Raise();
                got = true;
            }
        }
    } catch (const std::exception& failure) {
        Analytics::SendGameHandledExceptionMainTread(Constants::ModuleName, GameHandledException::parse_error,
                                                     result.Url, std::string(failure.what()));
        got = false;
    }
    callback(got);
}

void CoordController::OnRequestCoordResult(bool success) {
    _currentRequestForCoord.reset();
    if (success) return;
    const auto& delays = serverLink_->GetRequestDelays();
    const std::size_t index = static_cast<std::size_t>(std::max(_requestCoordCooldownIndex, 0));
    // Steps through the delays and then stays on the last. With delays 2, 5 and 10, failures wait
    // 2, 5, 10, 10 and so on; an empty list gives 0.
    const std::int32_t delay = delays.empty() ? 0 : (index < delays.size() ? delays[index] : delays.back());
    _requestCoordCooldown = static_cast<float>(delay);
    ++_requestCoordCooldownIndex;
    auto* helper = helper_.Get();
    // Without the helper no wait can run, so the retries end here until a caller asks again.
    if (!helper) return;
    // One wait at a time: a chain restarted during a wait replaces it.
    helper->StopRoutine(waitRoutine_);
    waitRoutine_ = helper->StartRoutine(WaitCooldown());
}

engine::Routine CoordController::WaitCooldown() {
    for (;;) {
        co_await engine::NextFrame();
        _requestCoordCooldown -= engine::Time::deltaTime();
        if (_requestCoordCooldown <= 0) break;
    }
    // This routine ends here: a failure at once inside the next call must not stop it mid-step.
    waitRoutine_ = {};
    RequestCoordUntilGot();
}

}  // namespace qgas
