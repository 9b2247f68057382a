#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/backend/Headers/HeaderValidator.hpp"

namespace engine {
class WebRequest;
}

namespace backend {

namespace detail {
// What a handle sees of its engine request: set once the request's routine has created it and
// cleared when the provider releases it. Main thread only.
struct WebRequestLink {
    std::shared_ptr<engine::WebRequest> request;
};
}  // namespace detail

// The handle a request call returns.
class WebRequest {
public:
    WebRequest(std::int64_t id, std::shared_ptr<detail::WebRequestLink> link) : id_(id), link_(std::move(link)) {}

    std::int64_t Id() const noexcept { return id_; }
    // The engine request's address, or none while there is no engine request.
    std::optional<std::string> Url() const;
    // 0 to 1; 0 while there is no engine request.
    float DownloadProgress() const;
    float UploadProgress() const;

private:
    std::int64_t id_;
    std::shared_ptr<detail::WebRequestLink> link_;
};

// The one outcome of a request.
class WebRequestResponse {
public:
    using ByteArray = std::vector<std::uint8_t>;
    using HeaderTable = std::map<std::string, std::string>;

    WebRequestResponse(bool success, std::optional<HeaderTable> headers, std::optional<ByteArray> bytes,
                       std::shared_ptr<backend::WebRequest> webRequest, bool clientTimedOut, bool serverTimedOut,
                       std::int64_t code, std::optional<std::string> error)
        : Success(success),
          Headers(std::move(headers)),
          Bytes(std::move(bytes)),
          WebRequest(std::move(webRequest)),
          ClientTimedOut(clientTimedOut),
          ServerTimedOut(serverTimedOut),
          Code(code),
          Error(std::move(error)) {}

    const bool Success;
    const std::optional<HeaderTable> Headers;
    const std::optional<ByteArray> Bytes;
    // Null for a request refused at call time.
    const std::shared_ptr<backend::WebRequest> WebRequest;
    const bool ClientTimedOut;
    const bool ServerTimedOut;
    // The HTTP status, or -1 for a refusal or a watcher time-out.
    const std::int64_t Code;
    const std::optional<std::string> Error;

    // The body as UTF-8 text; empty without a body.
    std::string GetText() const;
    // The header's value by exact key; empty when absent.
    std::string GetHeader(const std::string& key) const;
};

using WebRequestCallback = std::function<void(const WebRequestResponse&)>;

// Single HTTP requests sent at once: no queue, no priorities, no retries. `timeOut` is the engine
// time-out in whole seconds. A call returns the handle, or null when the request was refused at
// once (its callback has then run inside the call).
class IWebRequestProvider {
public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~IWebRequestProvider() = default;

    virtual std::shared_ptr<WebRequest> Get(const std::string& url, int timeOut, WebRequestCallback callback,
                                            std::optional<float> firstByteDownloadedTimeOutSeconds = {},
                                            std::optional<float> downloadedBytesChangedTimeoutSeconds = {}) = 0;
    virtual std::shared_ptr<WebRequest> Head(const std::string& url, int timeOut,
                                             const std::optional<HeaderMap>& headers, WebRequestCallback callback,
                                             std::optional<float> firstByteDownloadedTimeOutSeconds,
                                             std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                             bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Head(const std::string& url, int timeOut, WebRequestCallback callback,
                                             std::optional<float> firstByteDownloadedTimeOutSeconds = {},
                                             std::optional<float> downloadedBytesChangedTimeoutSeconds = {}) = 0;
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, int timeOut,
                                            const std::optional<HeaderMap>& headers, WebRequestCallback callback,
                                            std::optional<float> firstByteDownloadedTimeOutSeconds,
                                            std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                            bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Delete(const std::string& url, int timeOut,
                                               const std::optional<HeaderMap>& headers, WebRequestCallback callback,
                                               bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Delete(const std::string& url, int timeOut, WebRequestCallback callback) = 0;
    virtual std::shared_ptr<WebRequest> Post(const std::string& url, int timeOut,
                                             const std::optional<HeaderMap>& headers, const std::optional<Bytes>& data,
                                             WebRequestCallback callback, bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Post(const std::string& url, int timeOut,
                                             const std::optional<HeaderMap>& headers, const std::optional<Bytes>& data,
                                             bool useGzipCompression, WebRequestCallback callback,
                                             bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Put(const std::string& url, int timeOut,
                                            const std::optional<HeaderMap>& headers, const std::optional<Bytes>& data,
                                            WebRequestCallback callback, bool abortOnIncorrectHeader) = 0;
    virtual std::shared_ptr<WebRequest> Put(const std::string& url, int timeOut,
                                            const std::optional<HeaderMap>& headers, const std::optional<Bytes>& data,
                                            bool useGzipCompression, WebRequestCallback callback,
                                            bool abortOnIncorrectHeader) = 0;
    // The callback of an aborted request is never called.
    virtual void Abort(std::int64_t requestId) = 0;
    virtual void AbortAll() = 0;
};

namespace WebRequestHelper {
// "null" for none, else "|key : value| " per header; for diagnostics.
std::string HeadersToString(const std::optional<std::map<std::string, std::string>>& headers);
}  // namespace WebRequestHelper

}  // namespace backend
