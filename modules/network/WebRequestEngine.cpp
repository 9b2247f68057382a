/*
 * Wraps the engine's web request and turns the end of a transfer into news for the main thread.
 * The constructor picks the kind of request, the setters shape it, and SendWebRequest hooks up the
 * completion callback before it starts the transfer. The result getters read the engine request
 * directly, while isDone also waits for a flag set by a dispatcher action.
 */
#include "modules/network/WebRequestEngine.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace network {

WebRequestEngine::WebRequestEngine(QNetworkRequestType type, const std::string& url) {
    switch (type) {
        case QNetworkRequestType::Post: request_ = engine::WebRequest::Post(url, "POST"); break;
        case QNetworkRequestType::Get: request_ = engine::WebRequest::Get(url); break;
        // Throwing here means no object ever exists with an empty request_, so the forwarding
        // methods need no null check.
        default: throw base::ArgumentOutOfRangeException("type");
    }
}

WebRequestEngine::~WebRequestEngine() = default;

// Until the dispatcher has run the action this is false, even if the engine request has already
// finished.
bool WebRequestEngine::isDone() const { return *doneOnMain_ && request_->isDone(); }
bool WebRequestEngine::isHttpError() const { return request_->result() == engine::WebRequestResult::ProtocolError; }
bool WebRequestEngine::isNetworkError() const {
    return request_->result() == engine::WebRequestResult::ConnectionError;
}
long WebRequestEngine::responseCode() const { return request_->responseCode(); }
void WebRequestEngine::SetDisposeDownloadHandlerOnDispose(bool value) {
    request_->SetDisposeDownloadHandlerOnDispose(value);
}
void WebRequestEngine::SetTimeout(int seconds) { request_->SetTimeout(seconds); }
std::shared_ptr<engine::UploadHandler> WebRequestEngine::uploadHandler() const { return request_->uploadHandler(); }
void WebRequestEngine::SetUploadHandler(std::shared_ptr<engine::UploadHandler> handler) {
    request_->SetUploadHandler(std::move(handler));
}
std::shared_ptr<engine::DownloadHandler> WebRequestEngine::downloadHandler() const {
    return request_->downloadHandler();
}
void WebRequestEngine::SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) {
    request_->SetDownloadHandler(std::move(handler));
}
void WebRequestEngine::SetRequestHeader(const std::string& headerKey, const std::string& headerValue) {
    request_->SetRequestHeader(headerKey, headerValue);
}
std::string WebRequestEngine::GetRequestHeader(const std::string& headerKey) const {
    return request_->GetRequestHeader(headerKey);
}

void WebRequestEngine::SendWebRequest() {
    // The callback shares the flag and not this object, so the action may run after the wrapper is
    // gone. It is set before sending, because a short transfer could otherwise end with no
    // callback in place.
    request_->SetOnDone(
        [done = doneOnMain_] { core::EngineMainThreadDispatcher::EnqueueStatic([done] { *done = true; }); });
    request_->SendWebRequest();
}

std::map<std::string, std::string> WebRequestEngine::GetResponseHeaders() const {
    return request_->GetResponseHeaders();
}
void WebRequestEngine::Abort() { request_->Abort(); }
void WebRequestEngine::Dispose() { request_->Dispose(); }

}  // namespace network
