/*
 * Runs HTTP requests as routines on a host component and reports completion, timeout or refusal
 * through the caller's callback. The verb methods fill Params for StartRequest, which checks the
 * headers, files a record under a new id and starts RunRequest; optional watcher routines time out
 * a request whose bytes fail to arrive. Finish and Abort both begin by taking the record out of
 * `_webRequestsRoutines`, so the first of them settles the request and a later one finds nothing.
 * Aborting drops the callback uncalled.
 */
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/WebRequest.hpp"
#include "modules/backend/Headers/GZipHelper.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace backend {

std::optional<std::string> WebRequest::Url() const {
    // Release clears the request in the shared link, so a handle kept after the end gives no URL
    // and zero progress.
    if (!link_ || !link_->request) return std::nullopt;
    return link_->request->url();
}

float WebRequest::DownloadProgress() const {
    return link_ && link_->request ? link_->request->downloadProgress() : 0.0f;
}

float WebRequest::UploadProgress() const { return link_ && link_->request ? link_->request->uploadProgress() : 0.0f; }

std::string WebRequestResponse::GetText() const {
    // No body and an empty body both read as "". The bytes are copied as they are, with no
    // character set conversion.
    if (!Bytes || Bytes->empty()) return {};
    return std::string(Bytes->begin(), Bytes->end());
}

std::string WebRequestResponse::GetHeader(const std::string& key) const {
    if (!Headers) return {};
    auto it = Headers->find(key);
    // An empty result does not tell a missing header from one with an empty value.
    return it == Headers->end() ? std::string() : it->second;
}

std::string WebRequestHelper::HeadersToString(const std::optional<std::map<std::string, std::string>>& headers) {
    if (!headers) return "null";
    std::string text;
    // Headers A=1 and B=2 give "|A : 1| |B : 2| ", trailing space included. An empty map gives "",
    // unlike absent headers, which give "null".
    for (const auto& [key, value] : *headers) text += "|" + key + " : " + value + "| ";
    return text;
}

namespace {

WebRequestResponse Refusal(const char* error) {
    // In order: success, headers, body, handle, client timeout, server timeout, response code,
    // error. No request exists yet, hence the null handle and the code -1.
    return WebRequestResponse(false, std::nullopt, std::nullopt, nullptr, false, false, -1, std::string(error));
}

}  // namespace

EngineWebRequestProvider::EngineWebRequestProvider(engine::Ref<engine::Component> routineHost, bool useGzipCompression,
                                                   std::uint64_t maxResponseBytes)
    : host_(std::move(routineHost)),
      _useGzipCompression(useGzipCompression),
      maxResponseBytes_(std::min(maxResponseBytes, kMaxResponseBytes)) {}

// The routines run on this object, so they are stopped before it goes: watchers first, then the
// requests through AbortAll. Requests still open at this point end without a callback.
EngineWebRequestProvider::~EngineWebRequestProvider() {
    if (auto* host = Host()) {
        for (auto& [id, watcher] : _webRequestsTimeoutsRoutines) host->StopRoutine(watcher);
    }
    _webRequestsTimeoutsRoutines.clear();
    AbortAll();
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Get(const std::string& url, int timeOut,
                                                          WebRequestCallback callback,
                                                          std::optional<float> firstByteDownloadedTimeOutSeconds,
                                                          std::optional<float> downloadedBytesChangedTimeoutSeconds) {
    // The final `true` is abortOnIncorrectHeader; it has no caller headers to act on here.
    return Get(url, timeOut, std::nullopt, std::move(callback), firstByteDownloadedTimeOutSeconds,
               downloadedBytesChangedTimeoutSeconds, true);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Head(const std::string& url, int timeOut,
                                                           const std::optional<HeaderMap>& headers,
                                                           WebRequestCallback callback,
                                                           std::optional<float> firstByteDownloadedTimeOutSeconds,
                                                           std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                                           bool abortOnIncorrectHeader) {
    return StartRequest({RequestType::Head, url, timeOut, headers, std::nullopt, _useGzipCompression,
                         std::move(callback), firstByteDownloadedTimeOutSeconds, downloadedBytesChangedTimeoutSeconds},
                        abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Head(const std::string& url, int timeOut,
                                                           WebRequestCallback callback,
                                                           std::optional<float> firstByteDownloadedTimeOutSeconds,
                                                           std::optional<float> downloadedBytesChangedTimeoutSeconds) {
    return Head(url, timeOut, std::nullopt, std::move(callback), firstByteDownloadedTimeOutSeconds,
                downloadedBytesChangedTimeoutSeconds, true);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Get(const std::string& url, int timeOut,
                                                          const std::optional<HeaderMap>& headers,
                                                          WebRequestCallback callback,
                                                          std::optional<float> firstByteDownloadedTimeOutSeconds,
                                                          std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                                          bool abortOnIncorrectHeader) {
    return StartRequest({RequestType::Get, url, timeOut, headers, std::nullopt, _useGzipCompression,
                         std::move(callback), firstByteDownloadedTimeOutSeconds, downloadedBytesChangedTimeoutSeconds},
                        abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Delete(const std::string& url, int timeOut,
                                                             const std::optional<HeaderMap>& headers,
                                                             WebRequestCallback callback, bool abortOnIncorrectHeader) {
    // The two empty values leave both watchers off, so a DELETE is bounded just by `timeOut`. The
    // same holds for POST and PUT below.
    return StartRequest(
        {RequestType::Delete, url, timeOut, headers, std::nullopt, _useGzipCompression, std::move(callback), {}, {}},
        abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Delete(const std::string& url, int timeOut,
                                                             WebRequestCallback callback) {
    return Delete(url, timeOut, std::nullopt, std::move(callback), true);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Post(const std::string& url, int timeOut,
                                                           const std::optional<HeaderMap>& headers,
                                                           const std::optional<Bytes>& data,
                                                           WebRequestCallback callback, bool abortOnIncorrectHeader) {
    // Takes the provider's gzip setting; the next overload lets the caller choose for a single
    // request.
    return Post(url, timeOut, headers, data, _useGzipCompression, std::move(callback), abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Post(const std::string& url, int timeOut,
                                                           const std::optional<HeaderMap>& headers,
                                                           const std::optional<Bytes>& data, bool useGzipCompression,
                                                           WebRequestCallback callback, bool abortOnIncorrectHeader) {
    return StartRequest(
        {RequestType::Post, url, timeOut, headers, data, useGzipCompression, std::move(callback), {}, {}},
        abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Put(const std::string& url, int timeOut,
                                                          const std::optional<HeaderMap>& headers,
                                                          const std::optional<Bytes>& data, WebRequestCallback callback,
                                                          bool abortOnIncorrectHeader) {
    return Put(url, timeOut, headers, data, _useGzipCompression, std::move(callback), abortOnIncorrectHeader);
}

std::shared_ptr<WebRequest> EngineWebRequestProvider::Put(const std::string& url, int timeOut,
                                                          const std::optional<HeaderMap>& headers,
                                                          const std::optional<Bytes>& data, bool useGzipCompression,
                                                          WebRequestCallback callback, bool abortOnIncorrectHeader) {
    return StartRequest(
        {RequestType::Put, url, timeOut, headers, data, useGzipCompression, std::move(callback), {}, {}},
        abortOnIncorrectHeader);
}

// Returns the caller's handle, or nullptr on refusal. A refusal runs the callback before this
// method returns, so a caller can't count on having the handle by the time its callback runs.
std::shared_ptr<WebRequest> EngineWebRequestProvider::StartRequest(Params params, bool abortOnIncorrectHeader) {
    std::optional<HeaderMap> validHeaders;
    if (!HeaderValidatorInternal::ValidateHeadersWithAnalytics(params.headers, params.url, abortOnIncorrectHeader,
                                                               validHeaders)) {
        if (params.callback) params.callback(Refusal("Incorrect Headers"));
        return nullptr;
    }
    // From here on the validator's output stands in for the caller's headers, and RunRequest sends
    // from it.
    params.headers = std::move(validHeaders);
    auto* host = Host();
    if (host == nullptr) {
        if (params.callback) params.callback(Refusal("Null Component Helper"));
        return nullptr;
    }
    // Incremented before use, so the first id is 1.
    const std::int64_t id = ++lastId_;
    if (_webRequestsRoutines.contains(id)) {
        if (params.callback) params.callback(Refusal("Web Request Ticks Limit"));
        return nullptr;
    }
    // The record is filled before the routine starts, because RunRequest looks it up by id and
    // gives up if it is missing.
    auto& record = _webRequestsRoutines[id];
    record.link = std::make_shared<detail::WebRequestLink>();
    record.handle = std::make_shared<WebRequest>(id, record.link);
    // Shared with the done callback in RunRequest, so news that arrives after the record is gone
    // still has a valid flag to write to.
    record.doneOnMain = std::make_shared<bool>(false);
    record.callback = params.callback;
    record.url = params.url;
    auto handle = record.handle;
    // `params` is moved away here, which is why the callback and the URL were copied into the
    // record first.
    auto routine = host->StartRoutine(RunRequest(id, std::move(params)));
    // The first step never finishes the request (it waits for the transfer), so the record is
    // still there to keep the routine.
    if (auto it = _webRequestsRoutines.find(id); it != _webRequestsRoutines.end()) it->second.routine = routine;
    return handle;
}

// `params` is taken by value so that the routine owns it across its frame waits, after
// StartRequest has returned.
engine::Routine EngineWebRequestProvider::RunRequest(std::int64_t id, Params params) {
    std::optional<Bytes> body = params.data;
    if (params.gzip) body = GZipHelper::Compress(body);

    std::shared_ptr<engine::WebRequest> request;
    switch (params.type) {
        case RequestType::Get: request = std::make_shared<engine::WebRequest>("GET", params.url); break;
        case RequestType::Delete: request = std::make_shared<engine::WebRequest>("DELETE", params.url); break;
        case RequestType::Head: request = std::make_shared<engine::WebRequest>("HEAD", params.url); break;
        case RequestType::Post:
            request = engine::WebRequest::Post(params.url, "POST");
            // Without data a POST gets a null upload handler, while a PUT gets an empty body.
            request->SetUploadHandler(body ? std::make_shared<engine::UploadHandlerRaw>(*body) : nullptr);
            break;
        case RequestType::Put: request = engine::WebRequest::Put(params.url, body.value_or(Bytes{})); break;
    }
    // This cap counts the bytes as received; HandleRequest applies the same number again to the
    // inflated body.
    request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(maxResponseBytes_));

    auto it = _webRequestsRoutines.find(id);
    if (it == _webRequestsRoutines.end()) co_return;
    // From this point the caller's handle can read the URL and progress, and the watchers can read
    // the byte count.
    it->second.link->request = request;
    // The routine takes its own share of the flag, since its wait loop must not depend on the
    // record staying in the map.
    auto done = it->second.doneOnMain;
    SetHeaders(*request, params.headers);
    // The two headers go with a compressed body; if there is no body, neither is set.
    if (params.gzip && body) {
        request->SetRequestHeader("Content-Encoding", "gzip");
        request->SetRequestHeader("Accept-Encoding", "gzip, deflate");
    }

    if (auto* host = Host()) {
        // One watcher runs at a time. With a first-byte limit of 5 and a stall limit of 10, the
        // first-byte watcher starts here and hands over to the stall watcher once bytes arrive.
        // Zero or negative limits count as unset. Nothing has been sent yet, so the first-byte
        // watcher's first step can't end the request before its handle is stored.
        if (params.firstByteTimeOut && *params.firstByteTimeOut > 0) {
            _webRequestsTimeoutsRoutines[id] =
                host->StartRoutine(FirstByteWatcher(id, *params.firstByteTimeOut, params.stalledTimeOut));
        } else if (params.stalledTimeOut && *params.stalledTimeOut > 0) {
            StartStalledWatcher(id, *params.stalledTimeOut);
        }
    }

    request->SetTimeout(params.timeOut);
    // The worker's news reaches this routine only through the main-thread dispatcher.
    request->SetOnDone([done] { core::EngineMainThreadDispatcher::EnqueueStatic([done] { *done = true; }); });
    // Sent last, when the handlers, headers, timeout and done callback are in place.
    request->SendWebRequest();
    while (!*done) co_await engine::NextFrame();
    // None means that the transfer ended by itself, well or badly; Finish reads the outcome from
    // the request.
    Finish(id, TimeoutKind::None);
}

// Ends the request as a server timeout if no byte has come within `timeOut` seconds, counted by
// adding up frame times. With 0.05 and frames of 0.02 the count goes 0, 0.02, 0.04, 0.06, so it
// fires after the third frame.
engine::Routine EngineWebRequestProvider::FirstByteWatcher(std::int64_t id, float timeOut,
                                                           std::optional<float> stalledTimeOut) {
    float counted = 0.0f;
    for (;;) {
        auto it = _webRequestsRoutines.find(id);
        if (it == _webRequestsRoutines.end()) co_return;
        const auto& request = it->second.link->request;
        // Checked before the limit, so a byte that arrives in the last frame still saves the
        // request.
        if (request && request->downloadedBytes() > 0) {
            if (stalledTimeOut && *stalledTimeOut > 0 && Host() != nullptr) {
                // The new watcher takes over this one's slot under the same id, which is why the
                // slot is erased only in the other branch.
                StartStalledWatcher(id, *stalledTimeOut);
            } else {
                _webRequestsTimeoutsRoutines.erase(id);
            }
            co_return;
        }
        if (counted >= timeOut) {
            Finish(id, TimeoutKind::Server);
            co_return;
        }
        co_await engine::NextFrame();
        counted += engine::Time::deltaTime();
    }
}

void EngineWebRequestProvider::StartStalledWatcher(std::int64_t id, float timeOut) {
    auto* host = Host();
    if (host == nullptr) return;
    // Registered before its first step, so that the step may remove it again.
    _webRequestsTimeoutsRoutines[id] = {};
    auto handle = host->StartRoutine(StalledWatcher(id, timeOut));
    // If the first step removed the slot, the handle is dropped rather than put back, so no entry
    // is left for a watcher that has ended.
    if (auto it = _webRequestsTimeoutsRoutines.find(id); it != _webRequestsTimeoutsRoutines.end()) it->second = handle;
}

// Compares the byte count once per `timeOut` and fires when it has not moved. With 10 s and counts
// of 0 at the start, 4096 at 10 s and 4096 at 20 s, it fires at 20 s. A stall is thus noticed
// between one and about two intervals after the last byte.
engine::Routine EngineWebRequestProvider::StalledWatcher(std::int64_t id, float timeOut) {
    std::uint64_t noted = 0;
    if (auto it = _webRequestsRoutines.find(id); it != _webRequestsRoutines.end() && it->second.link->request)
        noted = it->second.link->request->downloadedBytes();
    for (;;) {
        co_await engine::WaitSeconds(timeOut);
        // Looked up again after each wait, because the request may have finished or been aborted
        // meanwhile.
        auto it = _webRequestsRoutines.find(id);
        if (it == _webRequestsRoutines.end()) co_return;
        // The transfer has ended but RunRequest has not yet reached Finish. An unchanged count is
        // no stall then, so the outcome is left to RunRequest.
        if (*it->second.doneOnMain) {
            _webRequestsTimeoutsRoutines.erase(id);
            co_return;
        }
        const auto& request = it->second.link->request;
        const std::uint64_t now = request ? request->downloadedBytes() : 0;
        if (now == noted) {
            Finish(id, TimeoutKind::Client);
            co_return;
        }
        noted = now;
    }
}

// For use from outside the watcher. A watcher that ends by itself erases its own slot or leaves
// that to Finish.
void EngineWebRequestProvider::StopWatcher(std::int64_t id) {
    auto it = _webRequestsTimeoutsRoutines.find(id);
    if (it == _webRequestsTimeoutsRoutines.end()) return;
    auto watcher = it->second;
    // The slot goes even when the host is gone and there is nothing left to stop.
    _webRequestsTimeoutsRoutines.erase(it);
    if (auto* host = Host()) host->StopRoutine(watcher);
}

void EngineWebRequestProvider::Release(RequestRecord& record) {
    if (record.link && record.link->request) {
        // The link is shared with the caller's handle, so the pointer is cleared after Dispose to
        // keep the handle from reading a disposed request. A second call finds no request and does
        // nothing.
        record.link->request->Dispose();
        record.link->request.reset();
    }
}

// Settles a request once: called by RunRequest when the transfer ends, or by a watcher when its
// limit passes.
void EngineWebRequestProvider::Finish(std::int64_t id, TimeoutKind timeout) {
    auto it = _webRequestsRoutines.find(id);
    if (it == _webRequestsRoutines.end()) return;
    // Moved out and erased before the callback runs, so the callback may start new requests, or
    // abort this id to no effect, without disturbing the record in use here.
    RequestRecord record = std::move(it->second);
    _webRequestsRoutines.erase(it);
    auto& request = record.link->request;

    std::optional<WebRequestResponse> response;
    if (timeout != TimeoutKind::None) {
        // The watcher that fired is ending by itself; the request's routine is stopped here.
        _webRequestsTimeoutsRoutines.erase(id);
        if (auto* host = Host()) host->StopRoutine(record.routine);
        if (request) request->Abort();
        // Client is the stall watcher's timeout and Server the first-byte watcher's. Exactly one
        // of the two flags is set, and the response has no headers or body.
        const bool client = timeout == TimeoutKind::Client;
        response.emplace(false, std::nullopt, std::nullopt, record.handle, client, !client, -1,
                         std::string(client ? "Client connection timeout" : "Server connection timeout"));
    } else {
        // The watcher may still be waiting. The request's own routine is the caller in this
        // branch, so it is not stopped but runs to its end.
        StopWatcher(id);
        const auto result = request ? request->result() : engine::WebRequestResult::ConnectionError;
        if (request && result == engine::WebRequestResult::Success) {
            // HandleRequest takes the body out of the handler, so it is called once per request,
            // in one branch or the other.
            auto bytes = HandleRequest(true, record.url, *request, id);
            response.emplace(true, request->GetResponseHeaders(), std::move(bytes), record.handle, false, false,
                             request->responseCode(), std::nullopt);
        } else if (request) {
            auto bytes = HandleRequest(false, record.url, *request, id);
            auto headers = HandleRequestError(record.url, *request, id);
            const std::string error = request->error();
            // An error text equal to _RequestTimeoutError sets the client timeout flag too, but
            // unlike a watcher's timeout it keeps the request's response code, headers and
            // whatever body there is.
            response.emplace(false, std::move(headers), std::move(bytes), record.handle, error == _RequestTimeoutError,
                             false, request->responseCode(), error);
        }
    }
    // Called before Release, so the handle in the response still gives its URL and progress inside
    // the callback.
    if (response && record.callback) record.callback(*response);
    Release(record);
}

std::optional<IWebRequestProvider::Bytes> EngineWebRequestProvider::HandleRequest(bool, const std::string&,
                                                                                  engine::WebRequest& request,
                                                                                  std::int64_t) {
    const auto& handler = request.downloadHandler();
    // A cut answer is dropped whole, so the caller gets no body instead of a partial one.
    if (!handler || handler->isCut()) return std::nullopt;
    std::optional<Bytes> body;
    try {
        // The body reaches its reader once, so it is taken, never copied.
        body = handler->TakeData();
    } catch (const std::exception&) { return std::nullopt; }
    const auto headers = request.GetResponseHeaders();
    if (!headers.empty()) {
        for (const auto& [name, value] : headers) {
            if (!engine::HeaderNameEquals(name, "Content-Encoding")) continue;
            // The value must be exactly "gzip"; anything else, such as "gzip, br", passes the body
            // on as received. The first Content-Encoding header decides, and the loop then stops.
            if (value == "gzip") {
                try {
                    auto inflated = GZipHelper::Decompress(body, static_cast<std::size_t>(maxResponseBytes_));
                    // A missing or empty result keeps the received bytes, just as an exception
                    // does.
                    if (inflated && !inflated->empty()) body = std::move(inflated);
                } catch (const std::exception&) {
                    // Not gzip after all: the body goes on as received.
                }
            }
            break;
        }
    }
    return body;
}

std::map<std::string, std::string> EngineWebRequestProvider::HandleRequestError(const std::string&,
                                                                                engine::WebRequest& request,
                                                                                std::int64_t) {
    auto headers = request.GetResponseHeaders();
    // Added among the headers as text, for example "404"; a server header of the same name is
    // overwritten.
    headers["responseCode"] = std::to_string(request.responseCode());
    return headers;
}

void EngineWebRequestProvider::SetHeaders(engine::WebRequest& request, const std::optional<HeaderMap>& headers) {
    if (!headers) return;
    for (const auto& [key, value] : *headers) {
        // An absent value means the header is left out, while a present but empty one is still
        // set.
        if (key.empty() || !value) continue;
        try {
            request.SetRequestHeader(key, *value);
        } catch (const base::ArgumentException&) {
            // Checked headers always fit; one that does not is left out rather than sent broken.
        }
    }
}

// Ends one request without its callback. An id that is unknown or already finished changes
// nothing, so a late call is harmless.
void EngineWebRequestProvider::Abort(std::int64_t requestId) {
    StopWatcher(requestId);
    auto it = _webRequestsRoutines.find(requestId);
    if (it == _webRequestsRoutines.end()) return;
    RequestRecord record = std::move(it->second);
    _webRequestsRoutines.erase(it);
    if (auto* host = Host()) host->StopRoutine(record.routine);
    // A transfer that is already done is not aborted, just released.
    if (record.link->request && !record.link->request->isDone()) record.link->request->Abort();
    Release(record);
}

void EngineWebRequestProvider::AbortAll() {
    // The records are moved out first, so the loop does not depend on the live map. A moved-from
    // map has no specified content, hence the clear.
    auto records = std::move(_webRequestsRoutines);
    _webRequestsRoutines.clear();
    for (auto& [id, record] : records) {
        // Stopped before its request is released, so RunRequest can't wake up and go on to Finish.
        if (auto* host = Host()) host->StopRoutine(record.routine);
        if (record.link->request && !record.link->request->isDone()) record.link->request->Abort();
        Release(record);
    }
}

}  // namespace backend
