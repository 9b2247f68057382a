#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/net/DownloadHandler.hpp"
#include "modules/backend/WebRequestProvider/IWebRequestProvider.hpp"

namespace backend {

// Runs each request as a frame-stepped routine on a routine host and reports it in one
// `WebRequestResponse`. The transfer itself runs on the engine's network worker; its end reaches
// the routine only through the main-thread dispatcher. Main thread only.
class EngineWebRequestProvider : public IWebRequestProvider {
public:
    enum class RequestType { Get = 0, Post = 1, Put = 2, Delete = 3, Head = 4 };

    static constexpr const char* _RequestTimeoutError = "Request timeout";
    // A response body is never kept past this, whatever the server sends: the cap of every API
    // answer, the request queue's included.
    static constexpr std::uint64_t kMaxResponseBytes = engine::DownloadHandlerBuffer::kAnswerMaxBytes;

    // `maxResponseBytes` caps every answer, inflated or not, at what its reader takes (at most
    // kMaxResponseBytes): an answer cut at the cap fails with no body.
    explicit EngineWebRequestProvider(engine::Ref<engine::Component> routineHost, bool useGzipCompression = false,
                                      std::uint64_t maxResponseBytes = kMaxResponseBytes);
    ~EngineWebRequestProvider() override;
    EngineWebRequestProvider(const EngineWebRequestProvider&) = delete;
    EngineWebRequestProvider& operator=(const EngineWebRequestProvider&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, int timeOut, WebRequestCallback callback,
                                    std::optional<float> firstByteDownloadedTimeOutSeconds = {},
                                    std::optional<float> downloadedBytesChangedTimeoutSeconds = {}) override;
    std::shared_ptr<WebRequest> Head(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                     WebRequestCallback callback,
                                     std::optional<float> firstByteDownloadedTimeOutSeconds,
                                     std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                     bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Head(const std::string& url, int timeOut, WebRequestCallback callback,
                                     std::optional<float> firstByteDownloadedTimeOutSeconds = {},
                                     std::optional<float> downloadedBytesChangedTimeoutSeconds = {}) override;
    std::shared_ptr<WebRequest> Get(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                    WebRequestCallback callback, std::optional<float> firstByteDownloadedTimeOutSeconds,
                                    std::optional<float> downloadedBytesChangedTimeoutSeconds,
                                    bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Delete(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                       WebRequestCallback callback, bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Delete(const std::string& url, int timeOut, WebRequestCallback callback) override;
    std::shared_ptr<WebRequest> Post(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                     const std::optional<Bytes>& data, WebRequestCallback callback,
                                     bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Post(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                     const std::optional<Bytes>& data, bool useGzipCompression,
                                     WebRequestCallback callback, bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Put(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                    const std::optional<Bytes>& data, WebRequestCallback callback,
                                    bool abortOnIncorrectHeader) override;
    std::shared_ptr<WebRequest> Put(const std::string& url, int timeOut, const std::optional<HeaderMap>& headers,
                                    const std::optional<Bytes>& data, bool useGzipCompression,
                                    WebRequestCallback callback, bool abortOnIncorrectHeader) override;
    void Abort(std::int64_t requestId) override;
    void AbortAll() override;

protected:
    // The response body, taken from its handler and gunzipped where the response says gzip; none
    // for an answer cut at the cap.
    virtual std::optional<Bytes> HandleRequest(bool isSuccess, const std::string& url, engine::WebRequest& request,
                                               std::int64_t requestId);
    // The headers of a failed response, with "responseCode".
    virtual std::map<std::string, std::string> HandleRequestError(const std::string& url, engine::WebRequest& request,
                                                                  std::int64_t requestId);
    // Sets each header with a non-empty key and a present value.
    virtual void SetHeaders(engine::WebRequest& request, const std::optional<HeaderMap>& headers);

private:
    enum class TimeoutKind { None, Client, Server };

    struct Params {
        RequestType type = RequestType::Get;
        std::string url;
        int timeOut = 0;
        std::optional<HeaderMap> headers;
        std::optional<Bytes> data;
        bool gzip = false;
        WebRequestCallback callback;
        std::optional<float> firstByteTimeOut;
        std::optional<float> stalledTimeOut;
    };

    struct RequestRecord {
        std::shared_ptr<detail::WebRequestLink> link;
        std::shared_ptr<WebRequest> handle;
        std::shared_ptr<bool> doneOnMain;
        engine::RoutineHandle routine;
        WebRequestCallback callback;
        std::string url;
    };

    std::shared_ptr<WebRequest> StartRequest(Params params, bool abortOnIncorrectHeader);
    engine::Routine RunRequest(std::int64_t id, Params params);
    engine::Routine FirstByteWatcher(std::int64_t id, float timeOut, std::optional<float> stalledTimeOut);
    engine::Routine StalledWatcher(std::int64_t id, float timeOut);
    void StartStalledWatcher(std::int64_t id, float timeOut);
    void Finish(std::int64_t id, TimeoutKind timeout);
    void StopWatcher(std::int64_t id);
    static void Release(RequestRecord& record);
    engine::Component* Host() const { return host_.Get(); }

    engine::Ref<engine::Component> host_;
    bool _useGzipCompression;
    std::uint64_t maxResponseBytes_;
    std::map<std::int64_t, RequestRecord> _webRequestsRoutines;
    std::map<std::int64_t, engine::RoutineHandle> _webRequestsTimeoutsRoutines;
    // Ids come from a counter rather than the clock: two requests in one tick stay apart.
    std::int64_t lastId_ = 0;
};

}  // namespace backend
