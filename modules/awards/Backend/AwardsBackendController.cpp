/*
 * Carries the module's traffic with the profile ("up") server and the awards server over a shared
 * network queue. A call passes its server's gate, builds headers and body, and has its callbacks
 * wrapped by Model so that they fall silent once the controller is gone. A 5xx code can close a
 * server's gate, after which new calls to it are refused without a request. Claimed awards are
 * posted one batch at a time, and a language change during a catalog request is looked at again
 * when the answer arrives.
 */
#include "modules/awards/Backend/AwardsBackendController.hpp"

#include "engine/core/Application.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace awards {

using network::QNetworkRequestFailedReason;
using network::QNetworkRequestFailedResult;
using network::QNetworkRequestSucceedResult;

namespace {

constexpr const char* kNotSet = "not_set";

// Both ends count: 500 and 599 are server errors, 499 and 600 are not.
bool IsServerError(std::int64_t code) { return code >= 500 && code <= 599; }

// The body of a success, taken from the handler, which is released with it.
std::vector<std::uint8_t> TakeBody(const QNetworkRequestSucceedResult& result) {
    // A missing or disposed handler gives an empty body, which the callers treat like an answer
    // they cannot read.
    if (!result.DownloadHandler || result.DownloadHandler->IsDisposed()) return {};
    return result.DownloadHandler->TakeData();
}

// For paths that never read the body, so the handler is still disposed of.
void Release(const QNetworkRequestSucceedResult& result) {
    if (result.DownloadHandler) result.DownloadHandler->Dispose();
}

}  // namespace

LocalizationAwardsLanguage::LocalizationAwardsLanguage(
    std::shared_ptr<localization::LocalizationControllerBase> controller)
    : controller_(std::move(controller)) {
    // The controller's event is passed on through this object's own one, so listeners can
    // subscribe here before any controller is set.
    if (controller_) connection_ = controller_->OnLanguageChange.Connect([this] { OnLanguageChange.Raise(); });
}

void LocalizationAwardsLanguage::SetController(std::shared_ptr<localization::LocalizationControllerBase> controller) {
    // The first controller that is not null wins, and null is ignored. Binding does not raise
    // OnLanguageChange; listeners hear only of changes that the controller reports afterwards.
    if (controller_ || !controller) return;
    controller_ = std::move(controller);
    connection_ = controller_->OnLanguageChange.Connect([this] { OnLanguageChange.Raise(); });
}

std::string LocalizationAwardsLanguage::GetActualFileCode() const {
    return controller_ ? controller_->GetActualFileCode() : std::string();
}

AwardsRequests::AwardsRequests(std::string serverUrl, std::shared_ptr<wrappers::IZellAppController> appController)
    : serverUrl_(std::move(serverUrl)), appController_(std::move(appController)) {}

std::pair<std::string, std::string> AwardsRequests::GetIds() const {
    // Without an app controller both ids are empty strings, and the headers built from them are
    // still sent.
    if (!appController_) return {};
    return {appController_->Qaid(), appController_->Quid()};
}

network::QNetworkHeaders AwardsRequests::GetHeaders(const std::optional<std::string>& etag) const {
    network::QNetworkHeaders headers{{"Content-Type", std::string("application/octet-stream")}};
    const auto [qaid, quid] = GetIds();
    headers["x-zell-qaid"] = qaid;
    headers["x-zell-quid"] = quid;
    // With the id "abc" and the version "1.2" this gives "abc/1.2".
    headers["user-agent"] = qaid + "/" + engine::Application::Version();
    // A known tag makes the request conditional, so the server may answer 304 without a body. An
    // empty tag counts as none.
    if (etag && !etag->empty()) headers["If-None-Match"] = *etag;
    return headers;
}

AwardsBackendController::AwardsBackendController(std::shared_ptr<network::QNetwork> network,
                                                 std::shared_ptr<IAwardsLanguage> language,
                                                 std::shared_ptr<AwardsDataManager> dataManager,
                                                 std::shared_ptr<wrappers::IZellAppController> appController,
                                                 std::shared_ptr<wrappers::IZellAbController> abController,
                                                 AwardsServerSettings servers)
    : _network(std::move(network)),
      _upRequests(std::move(servers.UpServerUrl), appController),
      _awardsRequests(std::move(servers.AwardsServerUrl), appController),
      _localizationController(std::move(language)),
      _dataManager(std::move(dataManager)),
      _abController(std::move(abController)) {
    // The language source may be null; the catalog is then requested with an empty language code.
    if (_localizationController)
        languageConnection_ = _localizationController->OnLanguageChange.Connect([this] { OnLanguageChange(); });
}

// The flag drops before any member is destroyed, so a callback that runs while the members go away
// already finds the controller gone.
AwardsBackendController::~AwardsBackendController() { *alive_ = false; }

// The callbacks given here capture a raw `this`, so every request has to be built through this
// method. The wrappers hold only a weak reference to the flag and call on only while it exists and
// is true.
network::QNetworkRequestModel AwardsBackendController::Model(
    std::string url, network::QNetworkHeaders headers, std::optional<std::vector<std::uint8_t>> body,
    network::QNetworkRequestModel::SuccessCallback onSuccess,
    network::QNetworkRequestModel::FailedCallback onFailed) const {
    std::weak_ptr<bool> alive = alive_;
    auto guardedSuccess = [alive, onSuccess = std::move(onSuccess)](const QNetworkRequestSucceedResult& result) {
        // A late success has nobody left to read it, but its handler still has to be disposed of.
        // A failure carries no handler, so the wrapper below just drops it.
        if (auto a = alive.lock(); a && *a) onSuccess(result);
        else Release(result);
    };
    auto guardedFailure = [alive, onFailed = std::move(onFailed)](const QNetworkRequestFailedResult& result) {
        if (auto a = alive.lock(); a && *a) onFailed(result);
    };
    return network::QNetworkRequestModel(std::move(url),
                                         network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0,
                                         std::move(headers), std::move(body), AwardsRequests::RequestTimeoutSeconds,
                                         std::move(guardedSuccess), std::move(guardedFailure), true, false);
}

// The first server error closes the gate and later ones change nothing: 503 followed by 500 leaves
// 503 stored. Nothing in this class opens the gate again by itself; that takes the public setter.
void AwardsBackendController::ApplyServerErrorToAwards(std::int64_t code) {
    if (IsServerError(code) && requestsIsAllowedToAwards_) {
        errorCodeToAwards_ = code;
        requestsIsAllowedToAwards_ = false;
    }
}

void AwardsBackendController::ApplyServerErrorToUp(std::int64_t code) {
    if (IsServerError(code) && requestsIsAllowedToUp_) {
        errorCodeToUp_ = code;
        requestsIsAllowedToUp_ = false;
    }
}

void AwardsBackendController::GetUserAwards(UserAwardsSuccess onSuccess, Failed onFailed,
                                            std::function<void()> notModified) {
    // A closed gate answers inside the call with the stored code, so onFailed can run before this
    // method returns.
    if (!requestsIsAllowedToUp_) {
        if (onFailed)
            onFailed(QNetworkRequestFailedResult(QNetworkRequestFailedReason::ResponseCode, errorCodeToUp_, kNotSet));
        return;
    }
    auto headers = _upRequests.GetHeaders();
    // The server is told the timestamp of the last answer that was read. Before the first one
    // there is no positive value, and the header is left out.
    if (const std::int64_t from = _dataManager->GetUserAwardsRequestTimestamp(); from > 0)
        headers["x-zell-from"] = std::to_string(from);
    auto success = [this, onSuccess, onFailed, notModified](const QNetworkRequestSucceedResult& result) {
        // Nothing has changed since that timestamp, so it stays as it is and there is no body to
        // parse.
        if (result.ResponseCode == 304) {
            Release(result);
            if (notModified) notModified();
            return;
        }
        ApplyServerErrorToUp(result.ResponseCode);
        const auto body = TakeBody(result);
        std::optional<UserAwardsResponseModel> answer;
        if (!body.empty() && AwardsSystemSerializer::TryDeserialize(body, answer)) {
            // Stored before onSuccess runs, so a fetch started from that callback already sends
            // the new timestamp. An answer that cannot be read never gets here, and the next
            // request asks from the old point again.
            _dataManager->SetUserAwardsRequestTimestamp(answer->Timestamp());
            if (onSuccess) onSuccess(std::move(answer->Awards()));
            return;
        }
        ApplyServerErrorToUp(result.ResponseCode);
        // The request itself went through but its body was empty or unreadable, so there is no
        // network reason to pass on.
        if (onFailed) onFailed(QNetworkRequestFailedResult(QNetworkRequestFailedReason::Undefined, -1, kNotSet));
    };
    auto failure = [onFailed](const QNetworkRequestFailedResult& result) {
        if (onFailed) onFailed(result);
    };
    _network->Get(
        Model(_upRequests.ServerUrl(), std::move(headers), std::nullopt, std::move(success), std::move(failure)));
}

void AwardsBackendController::PostUserClaimedAwards(std::vector<UserClaimedAwardModel> awards,
                                                    ClaimedSuccess onSuccess) {
    // A closed gate drops the batch. There is no failure callback: onSuccess simply never runs for
    // a batch that is refused, fails or gets an unreadable answer.
    if (!requestsIsAllowedToUp_) return;
    _requestsList.push_back({std::move(awards), std::move(onSuccess)});
    OnReadyToPostUserAwardsRequest();
}

// Starts the next batch if none is under way. With batches A and B, A is sent and B waits; A's
// result, good or bad, clears the flag and calls this again, which sends B. If the gate closes in
// between, B stays in the list.
void AwardsBackendController::OnReadyToPostUserAwardsRequest() {
    if (_userProfilePostInProgress || _requestsList.empty() || !requestsIsAllowedToUp_) return;
    // Taken off the list before sending, because a refused request runs its failure inside the
    // call and comes straight back here; the same batch must not be found again.
    auto entry = std::move(_requestsList.front());
    _requestsList.pop_front();
    PostUserClaimedAwardsInternal(std::move(entry));
}

void AwardsBackendController::PostUserClaimedAwardsInternal(UserProfilePostRequestData entry) {
    // Set before Post for the same reason: a failure inside the call clears the flag, and setting
    // it afterwards would block the queue for good.
    _userProfilePostInProgress = true;
    UserClaimedAwardsModel model;
    model.awards = std::move(entry.UserAwards);
    auto body = AwardsSystemSerializer::Serialize(model);
    auto onSuccess = std::move(entry.OnSuccess);
    auto success = [this, onSuccess](const QNetworkRequestSucceedResult& result) {
        const auto bytes = TakeBody(result);
        std::optional<UserClaimedAwardsModel> answer;
        if (!bytes.empty() && AwardsSystemSerializer::TryDeserialize(bytes, answer) && onSuccess)
            onSuccess(std::move(answer->Awards()));
        // Cleared only after onSuccess, so awards claimed from that callback just join the list
        // and the next line sends them in their turn.
        _userProfilePostInProgress = false;
        OnReadyToPostUserAwardsRequest();
    };
    auto failure = [this](const QNetworkRequestFailedResult&) {
        _userProfilePostInProgress = false;
        OnReadyToPostUserAwardsRequest();
    };
    _network->Post(Model(_upRequests.ServerUrl(), _upRequests.GetHeaders(), std::move(body), std::move(success),
                         std::move(failure)));
}

// Hands the raw result to onSuccess, 304 included. The callback must then take the body or dispose
// of the handler itself.
void AwardsBackendController::GetAwardMetas(const std::optional<std::string>& etag,
                                            std::function<void(const QNetworkRequestSucceedResult&)> onSuccess,
                                            Failed onFailed) {
    if (!requestsIsAllowedToAwards_) {
        if (onFailed)
            onFailed(
                QNetworkRequestFailedResult(QNetworkRequestFailedReason::ResponseCode, errorCodeToAwards_, kNotSet));
        return;
    }
    _catalogRequestInProgress = true;
    auto headers = _awardsRequests.GetHeaders(etag);
    // Remembered as the language of this request; OnLanguageChange compares the current code with
    // it to see whether the catalog is out of date.
    _actualLocalizationCode = _localizationController ? _localizationController->GetActualFileCode() : std::string();
    headers["accept-language"] = _actualLocalizationCode;
    AwardsCatalogRequestModel request;
    if (_abController) request.ab = _abController->ActualGroups();
    auto body = AwardsSystemSerializer::Serialize(request);
    // Runs before the caller's callback. A new catalog request started from that callback sets the
    // flag again, and clearing it afterwards would hide that request.
    auto finish = [this] {
        _catalogRequestInProgress = false;
        _getAwardMetasRequestId = 0;
    };
    auto success = [this, onSuccess, finish](const QNetworkRequestSucceedResult& result) {
        ApplyServerErrorToAwards(result.ResponseCode);
        finish();
        if (onSuccess) onSuccess(result);
        else Release(result);
        // Must follow the callback: AwardsMetaManager ends its own update there, and until then it
        // would turn down the refresh that this check may ask for.
        if (_catalogRequestInQueue) OnLanguageChange();
    };
    auto failure = [this, onFailed, finish](const QNetworkRequestFailedResult& result) {
        ApplyServerErrorToAwards(result.ResponseCode);
        finish();
        if (onFailed) onFailed(result);
        if (_catalogRequestInQueue) OnLanguageChange();
    };
    // The awards server address ends in a slash, so the method name is appended directly, giving
    // ".../api/v1/awards". The profile address is used whole.
    const std::uint64_t id = _network->Post(Model(_awardsRequests.ServerUrl() + "awards", std::move(headers),
                                                  std::move(body), std::move(success), std::move(failure)));
    // A refused request has already run its failure inside the call.
    if (_catalogRequestInProgress) _getAwardMetasRequestId = id;
}

void AwardsBackendController::Migrate(std::vector<std::string> legacyAwardIds, MigrateSuccess onSuccess,
                                      std::function<void()> onFailed) {
    // As with the other calls, a closed gate is reported at once, here without a code.
    if (!requestsIsAllowedToAwards_) {
        if (onFailed) onFailed();
        return;
    }
    AwardsMigrationRequestModel request;
    request.legacy_awards_ids = std::move(legacyAwardIds);
    auto body = AwardsSystemSerializer::Serialize(request);
    auto success = [this, onSuccess, onFailed](const QNetworkRequestSucceedResult& result) {
        ApplyServerErrorToAwards(result.ResponseCode);
        const auto bytes = TakeBody(result);
        std::optional<AwardsMigrationResponseModel> answer;
        // An empty or unreadable answer counts as a failed migration, so exactly one of the two
        // callbacks is due.
        if (!bytes.empty() && AwardsSystemSerializer::TryDeserialize(bytes, answer)) {
            if (onSuccess) onSuccess(std::move(answer->Awards()));
        } else if (onFailed) {
            onFailed();
        }
    };
    auto failure = [this, onFailed](const QNetworkRequestFailedResult& result) {
        ApplyServerErrorToAwards(result.ResponseCode);
        if (onFailed) onFailed();
    };
    _network->Post(Model(_awardsRequests.ServerUrl() + "migrate", _awardsRequests.GetHeaders(), std::move(body),
                         std::move(success), std::move(failure)));
}

// Raises OnNeedUpdateCatalog when the language differs from that of the last request. If a request
// for "en" is running and the language becomes "de", the change is only queued; the answer ends
// the request and calls this again, and "de" against "en" raises the event. Had the language
// returned to "en" by then, nothing would be raised.
void AwardsBackendController::OnLanguageChange() {
    if (!_catalogRequestInProgress || _catalogRequestInQueue) {
        // The queued check has run; a later change during a request queues again.
        if (!_catalogRequestInProgress) _catalogRequestInQueue = false;
        const std::string current =
            _localizationController ? _localizationController->GetActualFileCode() : std::string();
        if (current != _actualLocalizationCode) OnNeedUpdateCatalog.Raise();
        return;
    }
    _catalogRequestInQueue = true;
}

UserAwardsManager::UserAwardsManager(std::shared_ptr<AwardsBackendController> controller)
    : controller_(std::move(controller)) {}

void UserAwardsManager::OnUserClaimedAward(const AbstractAwardModel& award,
                                           AwardsBackendController::ClaimedSuccess onSuccess) {
    // An award that needs no sync is skipped silently, and onSuccess is not called for it.
    if (!award.IsSyncRequired()) return;
    OnUserClaimedAwards({&award}, std::move(onSuccess));
}

void UserAwardsManager::OnUserClaimedAwards(const std::vector<const AbstractAwardModel*>& awards,
                                            AwardsBackendController::ClaimedSuccess onSuccess) {
    std::vector<UserClaimedAwardModel> models;
    for (const auto* award : awards) {
        // Null entries and awards without sync are left out. The rest is copied into models, so
        // the pointers are needed only during this call.
        if (award == nullptr || !award->IsSyncRequired()) continue;
        UserClaimedAwardModel model;
        model.id = award->AwardId();
        model.obtained_at = award->ReceivedTimestamp();
        // Only event awards carry additional parameters; for other kinds the field keeps its
        // default.
        if (const auto* trophy = dynamic_cast<const AwardEventModel*>(award))
            model.additional_params = trophy->AdditionalParams;
        models.push_back(std::move(model));
    }
    // All awards of one call travel as a single batch with one callback. If none is left after
    // filtering, nothing is posted.
    if (!models.empty()) controller_->PostUserClaimedAwards(std::move(models), std::move(onSuccess));
}

}  // namespace awards
