#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/DownloadHandler.hpp"

namespace network {

enum class QNetworkRequestType { Get = 0, Post = 1 };

enum class QNetworkRequestFailedReason {
    Undefined = 0,
    DownloadHandlerDisposed = 1,
    TimeOut = 2,
    NoInternet = 3,
    ResponseCode = 4,
    MaxRetryAttemptsAchieved = 5
};

const char* ToString(QNetworkRequestFailedReason reason) noexcept;

// Request headers: a value may be absent (such a header is not sent).
using QNetworkHeaders = std::map<std::string, std::optional<std::string>>;
// Makes a new download handler for each attempt.
using DownloadHandlerFactory = std::function<std::shared_ptr<engine::DownloadHandler>()>;

struct QNetworkRequestSucceedResult {
    std::string Url;
    std::map<std::string, std::string> ResponseHeaders;
    std::int64_t ResponseCode = 0;
    std::int32_t RetriesDone = 0;
    float LastAttemptSeconds = 0;
    // Valid only while the success callback runs when the model asked for its release after it.
    std::shared_ptr<engine::DownloadHandler> DownloadHandler;
};

struct QNetworkRequestFailedResult {
    QNetworkRequestFailedResult(QNetworkRequestFailedReason reason, std::int64_t responseCode, std::string url)
        : Url(std::move(url)), ResponseCode(responseCode), Reason(reason) {}

    std::string Url;
    std::int64_t ResponseCode;
    QNetworkRequestFailedReason Reason;
};

// What a caller asks of the queue; fixed once made.
class QNetworkRequestModel {
public:
    using SuccessCallback = std::function<void(const QNetworkRequestSucceedResult&)>;
    using FailedCallback = std::function<void(const QNetworkRequestFailedResult&)>;

    // A model without a download handler provider is a caller error (an argument-null error).
    QNetworkRequestModel(std::string url, DownloadHandlerFactory downloadHandlerProvider, std::int32_t priority = 0,
                         std::optional<QNetworkHeaders> headers = std::nullopt,
                         std::optional<std::vector<std::uint8_t>> data = std::nullopt, float timeOutSeconds = 0,
                         SuccessCallback onSuccess = {}, FailedCallback onFailed = {}, bool internetCheck = false,
                         bool disposeDownloadHandlerAfterSuccess = false);

    const std::string& Url() const noexcept { return url_; }
    const DownloadHandlerFactory& DownloadHandlerProvider() const noexcept { return provider_; }
    std::int32_t Priority() const noexcept { return priority_; }
    const std::optional<QNetworkHeaders>& Headers() const noexcept { return headers_; }
    const std::optional<std::vector<std::uint8_t>>& Data() const noexcept { return data_; }
    float TimeOutSeconds() const noexcept { return timeOutSeconds_; }
    const SuccessCallback& OnSuccess() const noexcept { return onSuccess_; }
    const FailedCallback& OnFailed() const noexcept { return onFailed_; }
    bool InternetCheck() const noexcept { return internetCheck_; }
    bool DisposeDownloadHandlerAfterSuccess() const noexcept { return disposeAfterSuccess_; }

private:
    std::string url_;
    DownloadHandlerFactory provider_;
    std::int32_t priority_;
    std::optional<QNetworkHeaders> headers_;
    std::optional<std::vector<std::uint8_t>> data_;
    float timeOutSeconds_;
    SuccessCallback onSuccess_;
    FailedCallback onFailed_;
    bool internetCheck_;
    bool disposeAfterSuccess_;
};

// Factories of download handlers for request models. Every handler has a cap: a body that passes
// it fails the request, at its headers when they declare its length.
class QNetworkDownloadHandlerProviders {
public:
    // An API's answer, as the back-end's own requests cap it.
    static constexpr std::uint64_t AnswerMaxBytes = engine::DownloadHandlerBuffer::kAnswerMaxBytes;
    // A resource or package downloaded into memory.
    static constexpr std::uint64_t ResourceMaxBytes = engine::DownloadHandlerBuffer::kDefaultMaxBytes;

    QNetworkDownloadHandlerProviders() = delete;
    // Handlers that stream the body into the file at `path`, up to the file handler's cap; an
    // aborted download deletes it.
    static DownloadHandlerFactory FileHandlerProvider(std::string path);
    // One shared factory of handlers that keep the body in memory, up to an API answer's cap.
    static const DownloadHandlerFactory& BufferHandlerProvider();
    // Handlers that keep the body in memory up to `maxBytes`, for what is no API answer.
    static DownloadHandlerFactory BufferHandlerProvider(std::uint64_t maxBytes);
};

}  // namespace network
