/*
 * Names failure reasons, builds request models and supplies the factories that create download
 * handlers. The queue calls a model's factory once per attempt, so a factory has to return a fresh
 * handler each time; a retry cannot reuse the one Step disposed after the failed attempt.
 */
#include "modules/network/QNetworkTypes.hpp"

#include "base/Exceptions.hpp"

namespace network {

const char* ToString(QNetworkRequestFailedReason reason) noexcept {
    switch (reason) {
        case QNetworkRequestFailedReason::Undefined: return "Undefined";
        case QNetworkRequestFailedReason::DownloadHandlerDisposed: return "DownloadHandlerDisposed";
        case QNetworkRequestFailedReason::TimeOut: return "TimeOut";
        case QNetworkRequestFailedReason::NoInternet: return "NoInternet";
        case QNetworkRequestFailedReason::ResponseCode: return "ResponseCode";
        case QNetworkRequestFailedReason::MaxRetryAttemptsAchieved: return "MaxRetryAttemptsAchieved";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Undefined";
}

QNetworkRequestModel::QNetworkRequestModel(std::string url, DownloadHandlerFactory downloadHandlerProvider,
                                           std::int32_t priority, std::optional<QNetworkHeaders> headers,
                                           std::optional<std::vector<std::uint8_t>> data, float timeOutSeconds,
                                           SuccessCallback onSuccess, FailedCallback onFailed, bool internetCheck,
                                           bool disposeDownloadHandlerAfterSuccess)
    : url_(std::move(url)),
      provider_(std::move(downloadHandlerProvider)),
      priority_(priority),
      headers_(std::move(headers)),
      data_(std::move(data)),
      timeOutSeconds_(timeOutSeconds),
      onSuccess_(std::move(onSuccess)),
      onFailed_(std::move(onFailed)),
      internetCheck_(internetCheck),
      disposeAfterSuccess_(disposeDownloadHandlerAfterSuccess) {
    // Tests the member because the parameter has been moved from by now. Failing here means the
    // queue can call the provider without checking it for emptiness.
    if (!provider_) throw base::ArgumentNullException("downloadHandlerProvider");
}

DownloadHandlerFactory QNetworkDownloadHandlerProviders::FileHandlerProvider(std::string path) {
    // The path is owned by the lambda, so the factory stays valid after the caller's string is
    // gone, and each attempt targets the same file.
    return [path = std::move(path)] { return std::make_shared<engine::DownloadHandlerFile>(path); };
}

const DownloadHandlerFactory& QNetworkDownloadHandlerProviders::BufferHandlerProvider() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for callers.
    static const DownloadHandlerFactory provider = [] {
        return std::make_shared<engine::DownloadHandlerBuffer>(AnswerMaxBytes);
    };
    return provider;
}

DownloadHandlerFactory QNetworkDownloadHandlerProviders::BufferHandlerProvider(std::uint64_t maxBytes) {
    return [maxBytes] { return std::make_shared<engine::DownloadHandlerBuffer>(maxBytes); };
}

}  // namespace network
