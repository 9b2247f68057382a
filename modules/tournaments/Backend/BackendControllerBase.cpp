/*
 * Sends posts and gets to one endpoint and turns the time headers of each answer into events. A
 * post runs in a fixed order: serialize, build address and headers, send, then on the answer raise
 * the time events and call the callback. A get ends after the server time event. Both callbacks
 * check a shared liveness flag before they touch the controller.
 */
#include "modules/tournaments/Backend/BackendControllerBase.hpp"

#include "base/Exceptions.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"

namespace tournaments {

namespace {

// The shared empty table stands in for missing headers, so readers need no null check; it is
// static because a reference to it is returned.
const TournamentsHeaders::Table& HeadersOf(const backend::WebRequestResponse& response) {
    static const TournamentsHeaders::Table none;
    return response.Headers ? *response.Headers : none;
}

}  // namespace

BackendControllerBase::BackendControllerBase(std::string endpoint,
                                             std::shared_ptr<backend::IWebRequestProvider> provider,
                                             std::shared_ptr<const backend::BaseServerLink> serverLink,
                                             std::shared_ptr<const AppInfoProvider> appInfo)
    : endpoint_(std::move(endpoint)),
      provider_(std::move(provider)),
      serverLink_(std::move(serverLink)),
      appInfo_(std::move(appInfo)) {
    // The checks read the members, since the parameters have already been moved from.
    if (endpoint_.empty()) throw base::ArgumentException("[tournaments] [Backend] Invalid endpoint: " + endpoint_);
    if (!provider_) throw base::ArgumentNullException("provider");
    if (!serverLink_) throw base::ArgumentNullException("serverLink");
    if (!appInfo_) throw base::ArgumentNullException("appInfo");
}

std::string BackendControllerBase::Address() const {
    // The link is asked for at each request. Trailing slashes go because the endpoint brings its
    // own: a link ending in "//" plus "/2.0" keeps a single slash between them.
    std::string base = serverLink_->GetLink();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + endpoint_;
}

void BackendControllerBase::ReadTimeHeaders(const TournamentsHeaders::Table& headers, bool withNextUpdate) {
    // The server time goes first: TimeStampController::UpdateNextUpdateTimeStamp measures against
    // the current offset, so a handler feeding it needs that offset updated before the next event.
    // Without a readable time nothing is raised here, while the next update always has a value.
    if (const auto time = TournamentsHeaders::ServerTime(headers)) OnTimeStampReceived.Raise(*time);
    if (withNextUpdate)
        OnNextUpdateTimeStampReceived.Raise(
            TournamentsHeaders::NextUpdateTime(headers, appInfo_->NextUpdateDefaultValueInHours()));
}

std::int64_t BackendControllerBase::Request(const HeadersInfo& headersInfo, const TournamentsRequestData& requestData,
                                            Callback callback) {
    std::optional<std::vector<std::uint8_t>> body = TournamentsSerializerFacade::TrySerialize(requestData);
    if (!body) return 0;
    // Held weakly, as a strong copy in the pending callback would keep the flag from ever
    // expiring.
    std::weak_ptr<bool> alive = alive_;
    auto request = provider_->Post(
        Address(), serverLink_->GetTimeout(), TournamentsHeaders::Build(headersInfo, *appInfo_), *body,
        [this, alive, callback = std::move(callback)](const backend::WebRequestResponse& response) {
            if (alive.expired()) return;
            const TournamentsHeaders::Table& headers = HeadersOf(response);
            ReadTimeHeaders(headers, true);
            // The body is lent to the caller, not copied: an answer may be megabytes.
            static const std::vector<std::uint8_t> noBody;
            // Missing bytes arrive as an empty body. Body and headers are references, so a
            // callback that needs them later must copy them.
            if (callback) callback(response.Success, response.Bytes ? *response.Bytes : noBody, headers);
        },
        true);
    return request ? request->Id() : 0;
}

std::int64_t BackendControllerBase::RequestGet(const HeadersInfo& headersInfo) {
    std::weak_ptr<bool> alive = alive_;
    auto request = provider_->Get(
        Address(), serverLink_->GetTimeout(), TournamentsHeaders::Build(headersInfo, *appInfo_),
        [this, alive](const backend::WebRequestResponse& response) {
            if (alive.expired()) return;
            // With true, a missing next-update header would raise the default hours and so replace
            // the schedule set by a post.
            ReadTimeHeaders(HeadersOf(response), false);
        },
        std::nullopt, std::nullopt, true);
    return request ? request->Id() : 0;
}

void BackendControllerBase::Abort(std::int64_t requestId) { provider_->Abort(requestId); }

}  // namespace tournaments
