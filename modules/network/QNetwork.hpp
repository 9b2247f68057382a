#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Ref.hpp"
#include "modules/network/IWebRequest.hpp"
#include "modules/network/QNetworkRequestHelper.hpp"
#include "modules/network/QNetworkTypes.hpp"

namespace network {

// One accepted request of the queue.
struct QNetworkRequest {
    QNetworkRequest(std::uint64_t id, QNetworkRequestType type, QNetworkRequestModel model)
        : Id(id), Type(type), Model(std::move(model)) {}

    std::uint64_t Id;
    QNetworkRequestType Type;
    std::uint8_t AttemptNumber = 0;
    QNetworkRequestModel Model;
    std::unique_ptr<IWebRequest> EngineWebRequest;
    bool IsAborted = false;
    std::optional<float> TimeOutSecondsLast;
    float LastAttemptSeconds = 0;

    bool TimedOut() const noexcept { return TimeOutSecondsLast && *TimeOutSecondsLast < 0; }
};

// The prioritized HTTP request queue: at most the limit's number of requests run at once, the
// rest wait by priority; a failed attempt is sent again at once, up to six sends, an overall
// time-out counts from the first send, and each request ends in exactly one callback (none when
// aborted). Main thread only; stepped once per frame by its kept helper object.
class QNetwork : public virtual base::Object {
public:
    static constexpr std::uint8_t _DefaultConcurrentRequestsAvailable = 7;
    static constexpr std::uint8_t _RetryAttempts = 5;
    static constexpr const char* kConnectionHeader = "connection";
    static constexpr const char* kKeepAliveHeader = "keep-alive";
    static constexpr const char* kKeepAliveValue = "timeout=600, max=1000";

    using WebRequestFactory = std::function<std::unique_ptr<IWebRequest>(QNetworkRequestType, const std::string&)>;

    // Creates the kept "[NTWK]RequestHelper" object and steps on it. `factory` makes the engine
    // requests (a `WebRequestEngine` when empty).
    explicit QNetwork(std::uint8_t concurrentRequestsAvailable = _DefaultConcurrentRequestsAvailable,
                      WebRequestFactory factory = {});
    ~QNetwork();
    QNetwork(const QNetwork&) = delete;
    QNetwork& operator=(const QNetwork&) = delete;

    // The request's id from 1, or 0 when refused (quitting, or no internet with the check on);
    // a refusal calls `OnFailed` before returning.
    std::uint64_t Get(QNetworkRequestModel model);
    std::uint64_t Post(QNetworkRequestModel model);
    // Stops a running or waiting request without any callback; an unknown id does nothing.
    void Abort(std::uint64_t requestId);

    // How many requests may run at once.
    int ConcurrentRequestsAvailable() const noexcept { return limit_; }
    int RequestsInProcessNow() const noexcept { return static_cast<int>(running_.size()); }
    int RequestsWaitingNow() const noexcept { return static_cast<int>(waiting_.size()); }
    static bool HasInternet();

    // Set once the application has begun to quit; from then on nothing is sent.
    static bool IsQuit() noexcept;
    static void SetIsQuit(bool value) noexcept;
    // Subscribes the quit flag to the application's quitting event, once per process. The
    // constructor calls it too.
    static void RegisterQuitHandler();

    // The per-frame step (the helper calls it with the frame's delta time).
    void Step(float deltaTime);

private:
    using RequestPtr = std::shared_ptr<QNetworkRequest>;

    std::uint64_t Make(QNetworkRequestType type, QNetworkRequestModel model);
    void StartOrWait(const RequestPtr& request);
    void AddToWaitList(const RequestPtr& request);
    void StartAttempt(const RequestPtr& request);
    void StartWaiting();
    // Runs a caller's callback, logging what it raises.
    template <class F>
    static void Call(F&& callback);
    static void ReleaseEngineRequest(QNetworkRequest& request);

    std::uint8_t limit_;
    WebRequestFactory factory_;
    std::vector<RequestPtr> waiting_;
    std::map<std::uint64_t, RequestPtr> running_;
    std::uint64_t counter_ = 0;
    engine::Ref<QNetworkRequestHelper> helper_;
    base::EventToken updateToken_;
    // Reused between frames so a step allocates nothing.
    std::vector<RequestPtr> snapshot_;
    std::vector<RequestPtr> retries_;
    std::vector<RequestPtr> timedOut_;
};

}  // namespace network
