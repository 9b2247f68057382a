/*
 * Accepts requests, sends each attempt through its own engine request and settles the outcome by
 * polling on frame updates. A new request enters running_ if a slot is free, otherwise waiting_,
 * which is sorted by priority. Step charges the elapsed time, reports finished requests, then
 * refills the freed slots, first from waiting_ and then with retries. Callbacks may start or abort
 * requests, so Step walks separate lists and does its own removal from running_ after the walk.
 * The quit flag is shared by all queues in the process.
 */
#include "modules/network/QNetwork.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/UploadHandler.hpp"
#include "modules/network/WebRequestEngine.hpp"

namespace network {

namespace {

bool quit = false;

// These codes end a request at its first failed answer; another error code, such as 404 or 500,
// leads to a retry while time and attempts remain.
bool IsCodeWithoutRetries(long code) { return code == 400 || code == 406 || code == 422; }

}  // namespace

bool QNetwork::IsQuit() noexcept { return quit; }
// Affects later sends only: requests already running are still stepped and can still report.
void QNetwork::SetIsQuit(bool value) noexcept { quit = value; }

void QNetwork::RegisterQuitHandler() {
    // The initializer of a function-local static runs once, so building several queues still
    // subscribes a single handler.
    static const bool registered = [] {
        engine::Application::Quitting().Add([] { quit = true; });
        return true;
    }();
    (void)registered;
}

bool QNetwork::HasInternet() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

QNetwork::QNetwork(std::uint8_t concurrentRequestsAvailable, WebRequestFactory factory)
    : limit_(concurrentRequestsAvailable), factory_(std::move(factory)) {
    RegisterQuitHandler();
    if (!factory_)
        factory_ = [](QNetworkRequestType type, const std::string& url) -> std::unique_ptr<IWebRequest> {
            return std::make_unique<WebRequestEngine>(type, url);
        };
    engine::GameObject* object = engine::GameObject::Create("[NTWK]RequestHelper");
    engine::DontDestroyOnLoad(object);
    helper_ = object->AddComponent<QNetworkRequestHelper>();
    // The lambda holds a bare this, which is why the token is kept for the destructor to
    // unsubscribe with.
    updateToken_ = helper_->OnUpdate.Add([this] { Step(engine::Time::deltaTime()); });
}

QNetwork::~QNetwork() {
    // The helper may outlive the queue: it must not step a queue that is gone.
    if (auto* helper = helper_.Get()) helper->OnUpdate.Remove(updateToken_);
    // Running engine requests are disposed without a callback; waiting requests just go away with
    // the list.
    for (auto& [id, request] : running_) ReleaseEngineRequest(*request);
}

template <class F>
void QNetwork::Call(F&& callback) {
    // An exception leaving a callback would cut Step short, before finished requests are removed
    // and retries are started again.
    try {
        callback();
    } catch (const std::exception& error) { engine::Debug::LogException(error); } catch (...) {
        engine::Debug::LogError("[NTWK] a request callback raised an unknown error");
    }
}

std::uint64_t QNetwork::Get(QNetworkRequestModel model) { return Make(QNetworkRequestType::Get, std::move(model)); }
std::uint64_t QNetwork::Post(QNetworkRequestModel model) { return Make(QNetworkRequestType::Post, std::move(model)); }

std::uint64_t QNetwork::Make(QNetworkRequestType type, QNetworkRequestModel model) {
    std::optional<QNetworkRequestFailedReason> refusal;
    // Quitting is tested first, so a request refused while offline and quitting reports Undefined,
    // not NoInternet. Both refusals carry -1 as the response code.
    if (quit) refusal = QNetworkRequestFailedReason::Undefined;
    else if (model.InternetCheck() && !HasInternet()) refusal = QNetworkRequestFailedReason::NoInternet;
    if (refusal) {
        if (model.OnFailed()) {
            const QNetworkRequestFailedResult result(*refusal, -1, model.Url());
            Call([&] { model.OnFailed()(result); });
        }
        return 0;
    }
    // The counter is raised before use, so ids start at 1 and 0 stays free to mean refused.
    auto request = std::make_shared<QNetworkRequest>(++counter_, type, std::move(model));
    StartOrWait(request);
    return request->Id;
}

void QNetwork::StartOrWait(const RequestPtr& request) {
    // A finished request counts as running until Step removes it, so a request made from its
    // callback may have to wait for the refill at the end of that step.
    if (running_.size() < limit_) StartAttempt(request);
    else AddToWaitList(request);
}

void QNetwork::AddToWaitList(const RequestPtr& request) {
    // Descending priority; a newcomer goes before the first request of its own priority or lower.
    const auto priority = request->Model.Priority();
    // With 5, 3, 3, 1 waiting, a new 3 lands right after the 5, ahead of both older 3s.
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [priority](const RequestPtr& other) { return other->Model.Priority() <= priority; });
    waiting_.insert(at, request);
}

void QNetwork::StartAttempt(const RequestPtr& request) {
    if (quit) return;
    QNetworkRequest& r = *request;
    r.LastAttemptSeconds = 0;
    ++r.AttemptNumber;
    std::unique_ptr<IWebRequest> web = factory_(r.Type, r.Model.Url());
    if (const auto& data = r.Model.Data(); data && !data->empty())
        web->SetUploadHandler(std::make_shared<engine::UploadHandlerRaw>(*data));
    if (const auto& headers = r.Model.Headers()) {
        for (const auto& [key, value] : *headers) {
            // An empty key or an absent value skips this header only; the request is still sent.
            if (key.empty() || !value) continue;
            try {
                web->SetRequestHeader(key, *value);
            } catch (const std::exception&) {
                // The value may be private: only the key is named.
                engine::Debug::LogError("[NTWK] the engine refused the request header '" + key + "'");
            }
        }
    }
    // Read back after the caller's headers are set, so these defaults respect them: with "close",
    // for instance, neither header is added.
    const std::string connection = web->GetRequestHeader(kConnectionHeader);
    if (connection.empty()) {
        web->SetRequestHeader(kConnectionHeader, "keep-alive");
        web->SetRequestHeader(kKeepAliveHeader, kKeepAliveValue);
    } else if (connection == "keep-alive") {
        web->SetRequestHeader(kKeepAliveHeader, kKeepAliveValue);
    }
    const float timeOut = r.Model.TimeOutSeconds();
    // Rounded up because the engine takes whole seconds: 2.5 becomes 3, and 0.4 becomes 1 where
    // truncation would give 0, meaning no limit.
    web->SetTimeout(timeOut > 0 ? static_cast<int>(std::ceil(timeOut)) : 0);
    // Lets the download handler outlive its engine request, so a success callback may keep it;
    // Step therefore disposes handlers itself where they are no longer needed.
    web->SetDisposeDownloadHandlerOnDispose(false);
    std::shared_ptr<engine::DownloadHandler> handler;
    // If the provider raises, the request is still sent with a null handler. Step fails a finished
    // request that has no handler, without a retry.
    try {
        handler = r.Model.DownloadHandlerProvider()();
    } catch (const std::exception& error) { engine::Debug::LogException(error); }
    web->SetDownloadHandler(std::move(handler));
    r.EngineWebRequest = std::move(web);
    r.IsAborted = false;
    running_[r.Id] = request;
    r.EngineWebRequest->SendWebRequest();
    // Set on the first attempt only, so retries draw on what is left: if 10 seconds were allowed
    // and the first attempt took 4, all later ones share 6.
    if (r.AttemptNumber == 1 && timeOut > 0) r.TimeOutSecondsLast = timeOut;
}

void QNetwork::ReleaseEngineRequest(QNetworkRequest& request) {
    // Makes a second release harmless, as when a callback aborts its own request and Step then
    // releases it too.
    if (!request.EngineWebRequest) return;
    request.EngineWebRequest->Dispose();
    request.EngineWebRequest.reset();
}

void QNetwork::StartWaiting() {
    if (quit) return;
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 7, 5 running
    // and 4 waiting, 2 slots are free and the first two waiting requests start.
    std::size_t free = running_.size() < limit_ ? limit_ - running_.size() : 0;
    const std::size_t count = std::min(free, waiting_.size());
    if (count == 0) return;
    // Taken out of waiting_ before any start, because StartAttempt runs the caller's handler
    // provider, which could change that list.
    std::vector<RequestPtr> starting(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& request : starting) StartAttempt(request);
}

void QNetwork::Step(float deltaTime) {
    // A: retries waiting for a slot lose time too, and may run out of it unsent.
    timedOut_.clear();
    std::erase_if(waiting_, [&](const RequestPtr& request) {
        // A request that was never sent has no running clock, however long it waits.
        if (request->AttemptNumber == 0) return false;
        if (request->TimeOutSecondsLast) *request->TimeOutSecondsLast -= deltaTime;
        if (request->IsAborted) return true;
        if (!request->TimedOut()) return false;
        timedOut_.push_back(request);
        return true;
    });
    // Callbacks run after the erase is complete, since one that starts or aborts a request may
    // modify waiting_.
    for (const auto& request : timedOut_) {
        if (const auto& onFailed = request->Model.OnFailed()) {
            const QNetworkRequestFailedResult result(QNetworkRequestFailedReason::TimeOut, -1, request->Model.Url());
            Call([&] { onFailed(result); });
        }
    }
    timedOut_.clear();

    // B: the running requests, from a snapshot: callbacks may start or abort requests.
    if (running_.empty()) return;
    snapshot_.clear();
    // The shared pointers also keep a request alive if a callback aborts it during the loop.
    for (const auto& [id, request] : running_) snapshot_.push_back(request);
    retries_.clear();
    std::vector<std::uint64_t> done;
    for (const auto& request : snapshot_) {
        QNetworkRequest& r = *request;
        // An earlier callback in this same step may have aborted it.
        if (r.IsAborted || !r.EngineWebRequest) {
            done.push_back(r.Id);
            continue;
        }
        if (r.TimeOutSecondsLast) *r.TimeOutSecondsLast -= deltaTime;
        r.LastAttemptSeconds += deltaTime;
        IWebRequest& web = *r.EngineWebRequest;
        const auto& url = r.Model.Url();
        // Completion is checked before the time-out, so a good answer that arrives in the frame
        // where time runs out still succeeds.
        if (web.isDone()) {
            const bool success = !web.isHttpError() && !web.isNetworkError();
            std::shared_ptr<engine::DownloadHandler> handler;
            try {
                handler = web.downloadHandler();
                if (handler && handler->IsDisposed()) handler.reset();
            } catch (...) { handler.reset(); }
            // Read before any callback, since a callback that aborts this request destroys the
            // engine request behind web.
            const long code = web.responseCode();
            bool released = false;
            // A missing or disposed handler outranks even a successful response, as there is no
            // body to hand over.
            if (!handler) {
                if (const auto& onFailed = r.Model.OnFailed())
                    Call([&] { onFailed({QNetworkRequestFailedReason::DownloadHandlerDisposed, -1, url}); });
            } else if (success) {
                if (const auto& onSuccess = r.Model.OnSuccess()) {
                    QNetworkRequestSucceedResult result;
                    result.Url = url;
                    result.ResponseHeaders = web.GetResponseHeaders();
                    result.ResponseCode = code;
                    result.RetriesDone = r.AttemptNumber - 1;
                    result.LastAttemptSeconds = r.LastAttemptSeconds;
                    result.DownloadHandler = handler;
                    Call([&] { onSuccess(result); });
                }
                // Unless the model asked for disposal, the handler is left undisposed for the
                // caller to go on using.
                released = r.Model.DisposeDownloadHandlerAfterSuccess();
            } else if (IsCodeWithoutRetries(code)) {
                if (const auto& onFailed = r.Model.OnFailed())
                    Call([&] { onFailed({QNetworkRequestFailedReason::ResponseCode, code, url}); });
                released = true;
            } else if (r.TimedOut()) {
                if (const auto& onFailed = r.Model.OnFailed())
                    Call([&] { onFailed({QNetworkRequestFailedReason::TimeOut, -1, url}); });
                released = true;
            } else if (r.AttemptNumber <= _RetryAttempts) {
                retries_.push_back(request);
                released = true;
            } else {
                if (const auto& onFailed = r.Model.OnFailed())
                    Call([&] { onFailed({QNetworkRequestFailedReason::MaxRetryAttemptsAchieved, code, url}); });
                released = true;
            }
            // Must follow the callback, which may still be reading the body.
            if (released && handler) handler->Dispose();
            ReleaseEngineRequest(r);
            done.push_back(r.Id);
        } else if (r.TimedOut()) {
            r.IsAborted = true;
            web.Abort();
            ReleaseEngineRequest(r);
            if (const auto& onFailed = r.Model.OnFailed())
                Call([&] { onFailed({QNetworkRequestFailedReason::TimeOut, -1, url}); });
            done.push_back(r.Id);
        }
    }
    bool removed = false;
    for (const std::uint64_t id : done) {
        const auto found = running_.find(id);
        // A callback may have aborted it already, or a retry may be running again.
        if (found == running_.end() || (found->second->EngineWebRequest && !found->second->IsAborted)) continue;
        running_.erase(found);
        removed = true;
    }
    // Waiting requests get the freed slots before retries do: with one slot freed and one request
    // waiting, that request starts and the retry joins the wait list.
    if (removed) StartWaiting();
    for (const auto& request : retries_)
        if (!request->IsAborted) StartOrWait(request);
    retries_.clear();
    snapshot_.clear();
}

void QNetwork::Abort(std::uint64_t requestId) {
    if (requestId == 0) return;
    if (const auto found = running_.find(requestId); found != running_.end()) {
        const RequestPtr request = found->second;
        request->IsAborted = true;
        if (request->EngineWebRequest) request->EngineWebRequest->Abort();
        ReleaseEngineRequest(*request);
        running_.erase(found);
        // The slot is refilled at once instead of at the next step.
        StartWaiting();
        return;
    }
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [requestId](const RequestPtr& request) { return request->Id == requestId; });
    if (at != waiting_.end()) {
        (*at)->IsAborted = true;
        waiting_.erase(at);
    }
}

}  // namespace network
