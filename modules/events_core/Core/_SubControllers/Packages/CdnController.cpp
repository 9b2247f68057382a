/*
 * Fetches the list of CDN bases and keeps it once a usable one has arrived. A request leads
 * through the network controller to OnCdnReceived, which checks the transport, the parsing, the
 * server's own verdict and the list in that order. The first check that fails is reported to
 * analytics and raises CdnFailed; passing them all stores the content and raises CdnReceived. The
 * requested and received flags together tell whether a request is in flight.
 */
#include "modules/events_core/Core/_SubControllers/Packages/CdnController.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"

namespace events_core {

void CdnController::Initialize(std::shared_ptr<SubControllerNetwork> network) { network_ = std::move(network); }

void CdnController::RequestCdn() {
    // Requested but not received means in flight, so a second call sends nothing. After a failure
    // both flags are true and the call passes.
    if (isCdnCorrect_ || (isCdnRequested_ && !isCdnReceived_)) return;
    isCdnRequested_ = true;
    isCdnReceived_ = false;
    if (!network_) return;
    // The callback holds a bare this, so it also watches alive_, which dies with the controller;
    // an answer arriving later is ignored.
    std::weak_ptr<bool> alive = alive_;
    network_->RequestCdn([this, alive](bool success, const std::optional<Bytes>& data, const Text& reason,
                                       const Text& error, const std::string& url) {
        if (!alive.expired()) OnCdnReceived(success, data, reason, error, url);
    });
}

void CdnController::OnSessionChanged() {
    if (isCdnCorrect_ || (isCdnRequested_ && !isCdnReceived_)) return;
    isCdnRequested_ = false;
    isCdnReceived_ = false;
    RequestCdn();
}

std::optional<std::vector<std::optional<std::string>>> CdnController::GetApi() const {
    if (!isCdnCorrect_ || !content_ || !content_->Api) return std::nullopt;
    std::vector<std::optional<std::string>> bases;
    for (const auto& base : *content_->Api) {
        // Null entries keep their place and count towards the cap: of 20 entries the first 16 are
        // returned, empty ones as nullopt.
        if (bases.size() == MaxBases) break;
        // The container gives an empty text back for a null entry.
        bases.push_back(base.empty() ? std::nullopt : std::optional<std::string>(base));
    }
    return bases;
}

void CdnController::Fail() {
    isCdnCorrect_ = false;
    CdnFailed.Raise();
}

void CdnController::OnCdnReceived(bool success, const std::optional<Bytes>& data, const Text& reason, const Text& error,
                                  const std::string& url) {
    // Set before any check, so a failed answer also ends the in-flight state and allows a new
    // request.
    isCdnReceived_ = true;
    const Text subject = std::string("cdn");
    if (!success) {
        EventsCoreAnalytics::DownloadError(subject, reason, error, url);
        Fail();
        return;
    }
    std::optional<CdnResponse> response;
    std::string parseError;
    {
        std::optional<base::Error> failure;
        const Bytes empty;
        // A missing body is parsed as empty bytes. After a failed parse the response is cleared,
        // so the test below can rely on it alone.
        if (!CdnResponseGeneratedContainer::DeserializeContainerSafe(data ? *data : empty, response, failure)) {
            response.reset();
            parseError = failure ? failure->message : std::string();
        }
    }
    if (!response) {
        EventsCoreAnalytics::GameHandledExceptionInternal(url, EventsCoreAnalytics::ExceptionReason::parse_error,
                                                          subject, parseError);
        Fail();
        return;
    }
    if (!response->Success) {
        // Errors a and b are joined as "a, b"; a null list, or one with only empty texts, gets the
        // fallback text.
        std::string joined;
        if (response->Errors)
            for (const auto& e : *response->Errors) joined += (joined.empty() ? "" : ", ") + e;
        if (joined.empty()) joined = "unknown server errors (empty)";
        EventsCoreAnalytics::DownloadError(subject, std::string("Backend"), joined, url);
        Fail();
        return;
    }
    if (!response->Content.Api || response->Content.Api->empty()) {
        EventsCoreAnalytics::GameHandledExceptionInternal(
            url, EventsCoreAnalytics::ExceptionReason::no_data, subject,
            std::string("Content.Api is ") + (response->Content.Api ? "empty" : "null"));
        Fail();
        return;
    }
    // The content and the flag are set before the event is raised, so a listener that calls GetApi
    // already gets the list.
    content_ = response->Content;
    isCdnCorrect_ = true;
    CdnReceived.Raise();
}

}  // namespace events_core
