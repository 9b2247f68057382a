#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/backend/ServerLinks/BaseServerLink.hpp"
#include "modules/backend/WebRequestProvider/IWebRequestProvider.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/BackendHeaders.hpp"
#include "modules/tournaments/Backend/SingleResponseBuilder.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// One endpoint of the tournaments service ("/2.0" or "/timestamp"), straight through the direct
// HTTP provider. Every answer, failed or not, first reports the server's time and (for posts) the
// next update, then reaches the caller.
class BackendControllerBase {
public:
    using Callback = std::function<void(bool success, const std::vector<std::uint8_t>& body,
                                        const TournamentsHeaders::Table& headers)>;
    // No answer of the service is read past what its reader takes: the provider the module's
    // requests go through is capped at this.
    static constexpr std::uint64_t MaxAnswerBytes = SingleResponseBuilder::MaxBodyBytes;

    // An empty endpoint is refused: "[tournaments] [Backend] Invalid endpoint: ".
    BackendControllerBase(std::string endpoint, std::shared_ptr<backend::IWebRequestProvider> provider,
                          std::shared_ptr<const backend::BaseServerLink> serverLink,
                          std::shared_ptr<const AppInfoProvider> appInfo);

    // Posts the request's container; 0 (and no call of `callback`) when it cannot be written or
    // no request was made.
    std::int64_t Request(const HeadersInfo& headersInfo, const TournamentsRequestData& requestData, Callback callback);
    // A GET whose body is ignored; only its time headers are read.
    std::int64_t RequestGet(const HeadersInfo& headersInfo);
    void Abort(std::int64_t requestId);

    base::Event<std::int64_t> OnTimeStampReceived;
    base::Event<std::int64_t> OnNextUpdateTimeStampReceived;

private:
    std::string Address() const;
    void ReadTimeHeaders(const TournamentsHeaders::Table& headers, bool withNextUpdate);

    std::string endpoint_;
    std::shared_ptr<backend::IWebRequestProvider> provider_;
    std::shared_ptr<const backend::BaseServerLink> serverLink_;
    std::shared_ptr<const AppInfoProvider> appInfo_;
    // Cleared when the controller goes, so a late answer touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tournaments
