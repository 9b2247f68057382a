#pragma once

#include <memory>
#include <string>

#include "engine/net/WebRequest.hpp"
#include "modules/network/IWebRequest.hpp"
#include "modules/network/QNetworkTypes.hpp"

namespace network {

// `IWebRequest` over the engine's web request. The transfer ends on the network worker thread;
// that news reaches the main thread only through the main-thread dispatcher, so `isDone` turns
// true in a dispatcher drain and never between two reads of one frame step.
class WebRequestEngine final : public IWebRequest {
public:
    // Post: a form POST whose body is "POST"; Get: a GET. Any other type is an
    // argument-out-of-range error.
    WebRequestEngine(QNetworkRequestType type, const std::string& url);
    ~WebRequestEngine() override;

    bool isDone() const override;
    bool isHttpError() const override;
    bool isNetworkError() const override;
    long responseCode() const override;
    void SetDisposeDownloadHandlerOnDispose(bool value) override;
    void SetTimeout(int seconds) override;
    std::shared_ptr<engine::UploadHandler> uploadHandler() const override;
    void SetUploadHandler(std::shared_ptr<engine::UploadHandler> handler) override;
    std::shared_ptr<engine::DownloadHandler> downloadHandler() const override;
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) override;
    void SetRequestHeader(const std::string& headerKey, const std::string& headerValue) override;
    std::string GetRequestHeader(const std::string& headerKey) const override;
    void SendWebRequest() override;
    std::map<std::string, std::string> GetResponseHeaders() const override;
    void Abort() override;
    void Dispose() override;

    engine::WebRequest& request() noexcept { return *request_; }

private:
    std::unique_ptr<engine::WebRequest> request_;
    // Written by dispatcher actions, read by the frame step: both on the main thread.
    std::shared_ptr<bool> doneOnMain_ = std::make_shared<bool>(false);
};

}  // namespace network
