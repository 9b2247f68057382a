#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/network/QNetworkTypes.hpp"

namespace network {
class QNetwork;
}
namespace wrappers {
class IZellAppController;
class IZellAbController;
}  // namespace wrappers

namespace dailychallenge {

enum class BackendResponseCode : int { Success = 200, NotModified = 304, BadRequest = 400, WrongResponseData = 1001 };
enum class BackendStatus : int { published = 0, na = 1, draft = 2, testing = 3 };
enum class DailyChallengeBackendPlatform : int { android = 0, ios = 1 };

// Checks of a content answer; the dropped entries are reported as "dc_error".
struct Validator {
    Validator() = delete;
    // Drops months without a date, and without a pack unless packs are supplied locally.
    static bool ValidateBackendResponse(std::optional<DailyChallengeBackendResponseModel>& response, bool useCustomQvr);
    static bool IsValidContent(const DailyChallengeBackendContentModel* content);
};

// Asks the content service which month packs exist, and fetches single pack files.
class DailyChallengeBackendApi {
public:
    // Bodies above this are unreadable: a hostile answer cannot make the module parse megabytes.
    // The content request is capped at it, so a longer answer fails as a transfer, unkept.
    static constexpr std::size_t MaxBodyBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t MaxEtagBytes = 256;

    using Headers = std::vector<std::pair<std::string, std::string>>;
    using ConfigRequestResult = std::function<void(std::optional<DailyChallengeBackendResponseModel> response,
                                                   std::uint32_t serverTime, const std::string& hash)>;
    using ErrorCallback = std::function<void(std::shared_ptr<core::IFallbackData>)>;

    DailyChallengeBackendApi(std::shared_ptr<const DailyChallengeSettings> settings,
                             std::shared_ptr<wrappers::IZellAppController> appController,
                             std::shared_ptr<wrappers::IZellAbController> abController,
                             std::shared_ptr<network::QNetwork> network);

    // Exactly one of onError and onComplete is called later, on the main thread.
    void RequestContent(const std::string& url, const std::string& configHash, const std::string& appVersion,
                        std::uint32_t fromDate, std::uint32_t toDate, ErrorCallback onError,
                        ErrorCallback onErrorAttempt, ConfigRequestResult onComplete);
    // The request's headers in the order they are built; a value the transport would refuse is
    // left out.
    Headers GetContentHeaders(const std::string& appVersion, const std::string& configHash, std::uint32_t fromDate,
                              std::uint32_t toDate) const;
    // The base and the request path joined with exactly one "/".
    static std::string ContentUrl(const std::string& base);
    // "{month}_{year}" of a unix date value.
    static std::string MonthHeader(std::uint32_t date);

    [[nodiscard]] bool TryParseContent(const network::QNetworkRequestSucceedResult& result,
                                       std::optional<DailyChallengeBackendResponseModel>& content, std::string& hash,
                                       std::shared_ptr<core::IFallbackData>& fallbackData) const;

    void RequestResource(const std::string& url, const std::string& appVersion,
                         network::QNetworkRequestModel::SuccessCallback successResult,
                         network::QNetworkRequestModel::FailedCallback failedResult);
    void RequestLocalResource(const std::string& path, network::QNetworkRequestModel::SuccessCallback successResult,
                              network::QNetworkRequestModel::FailedCallback failedResult);

private:
    std::optional<std::string> UserAgent(const std::string& appVersion) const;

    std::shared_ptr<const DailyChallengeSettings> settings_;
    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::shared_ptr<wrappers::IZellAbController> abController_;
    std::shared_ptr<network::QNetwork> network_;
};

}  // namespace dailychallenge
