/*
 * Declares the module's HTTP side: a language source, the address and headers of each server, the
 * controller that sends the requests, and a manager that turns claimed awards into posts. The
 * controller keeps a gate with an error code for each server, a queue of claimed batches, and the
 * state of the running catalog request. Results return through callbacks, while
 * OnNeedUpdateCatalog tells the catalog's owner to ask again after a language change. The state
 * has no locks, so calls and callbacks must stay on one thread.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "modules/awards/Backend/AwardsServerSettings.hpp"
#include "modules/awards/Data/AwardsDataManager.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"
#include "modules/network/QNetwork.hpp"

namespace localization {
// Only shared pointers to these types are held here, so declarations are enough and the headers
// stay out.
class LocalizationControllerBase;
}
namespace wrappers {
class IZellAppController;
class IZellAbController;
}  // namespace wrappers

namespace awards {

// The language the catalog is asked in, and its changes.
class IAwardsLanguage {
public:
    virtual ~IAwardsLanguage() = default;
    // Returns an empty string in LocalizationAwardsLanguage while no controller is set.
    virtual std::string GetActualFileCode() const = 0;
    base::Event<> OnLanguageChange;
};

// The app's localization controller as the module's language source.
class LocalizationAwardsLanguage final : public IAwardsLanguage {
public:
    explicit LocalizationAwardsLanguage(std::shared_ptr<localization::LocalizationControllerBase> controller);
    std::string GetActualFileCode() const override;
    // For texts bound after the module started; a controller already set is kept.
    void SetController(std::shared_ptr<localization::LocalizationControllerBase> controller);

private:
    std::shared_ptr<localization::LocalizationControllerBase> controller_;
    // Declared after controller_, so it is destroyed first, while the controller it is connected
    // to is still held.
    base::ScopedConnection connection_;
};

// One server's base address and the module's request headers.
class AwardsRequests {
public:
    static constexpr float RequestTimeoutSeconds = 0;

    AwardsRequests(std::string serverUrl, std::shared_ptr<wrappers::IZellAppController> appController);

    const std::string& ServerUrl() const { return serverUrl_; }
    // An absent or empty etag leaves out If-None-Match, which makes the request unconditional.
    network::QNetworkHeaders GetHeaders(const std::optional<std::string>& etag = std::nullopt) const;
    std::pair<std::string, std::string> GetIds() const;

private:
    // Used whole for the profile server, but as a prefix ending in a slash for the awards server.
    std::string serverUrl_;
    std::shared_ptr<wrappers::IZellAppController> appController_;
};

// Every HTTP call of the module, through the shared request queue, on the main thread.
class AwardsBackendController {
public:
    using UserAwardsSuccess = std::function<void(std::vector<UserAwardsResponseAwardModel>)>;
    using Failed = std::function<void(const network::QNetworkRequestFailedResult&)>;
    using ClaimedSuccess = std::function<void(std::vector<UserClaimedAwardModel>)>;
    using MigrateSuccess = std::function<void(std::vector<AwardsMigrationResponseAwardModel>)>;

    // One batch waiting for its turn, kept with the callback that belongs to it.
    struct UserProfilePostRequestData {
        std::vector<UserClaimedAwardModel> UserAwards;
        ClaimedSuccess OnSuccess;
    };

    // `abController` may be null (no groups are sent).
    AwardsBackendController(std::shared_ptr<network::QNetwork> network, std::shared_ptr<IAwardsLanguage> language,
                            std::shared_ptr<AwardsDataManager> dataManager,
                            std::shared_ptr<wrappers::IZellAppController> appController,
                            std::shared_ptr<wrappers::IZellAbController> abController,
                            AwardsServerSettings servers = AwardsServerSettings::Default());
    ~AwardsBackendController();
    // Callbacks and the language connection capture this object's address, and a copy would share
    // alive_, so destroying one would silence the other.
    AwardsBackendController(const AwardsBackendController&) = delete;
    AwardsBackendController& operator=(const AwardsBackendController&) = delete;

    // One of the three callbacks answers each call, and any of them may be empty. None runs once
    // the controller is destroyed.
    void GetUserAwards(UserAwardsSuccess onSuccess, Failed onFailed, std::function<void()> notModified);
    // Batches are posted in the order they were given, one after another.
    void PostUserClaimedAwards(std::vector<UserClaimedAwardModel> awards, ClaimedSuccess onSuccess);
    void GetAwardMetas(const std::optional<std::string>& etag,
                       std::function<void(const network::QNetworkRequestSucceedResult&)> onSuccess, Failed onFailed);
    void Migrate(std::vector<std::string> legacyAwardIds, MigrateSuccess onSuccess, std::function<void()> onFailed);
    void ForceLastAttemptGetAwardMetas() {}

    bool RequestsIsAllowedToAwards() const { return requestsIsAllowedToAwards_; }
    // Passing true is how a gate closed by a 5xx code is opened again. The stored code stays, and
    // is replaced by the next server error.
    void SetRequestsIsAllowedToAwards(bool value) { requestsIsAllowedToAwards_ = value; }
    std::int64_t ErrorCodeToAwards() const { return errorCodeToAwards_; }
    // Refused calls report this value, so whoever closes the gate by hand should set it too;
    // otherwise they report 0 or the code of an earlier error.
    void SetErrorCodeToAwards(std::int64_t value) { errorCodeToAwards_ = value; }
    // This gate covers fetching user awards and posting claimed ones. It is independent of the
    // other, so the catalog and migration still work while it is closed.
    bool RequestsIsAllowedToUp() const { return requestsIsAllowedToUp_; }
    void SetRequestsIsAllowedToUp(bool value) { requestsIsAllowedToUp_ = value; }
    std::int64_t ErrorCodeToUp() const { return errorCodeToUp_; }
    void SetErrorCodeToUp(std::int64_t value) { errorCodeToUp_ = value; }

    const AwardsRequests& UpRequests() const { return _upRequests; }
    const AwardsRequests& AwardsServerRequests() const { return _awardsRequests; }

    // Raised when the language code differs from the one last sent. Before the first catalog
    // request that code is empty, so a change to any non-empty code counts.
    base::Event<> OnNeedUpdateCatalog;

private:
    void OnLanguageChange();
    void OnReadyToPostUserAwardsRequest();
    void PostUserClaimedAwardsInternal(UserProfilePostRequestData entry);
    void ApplyServerErrorToAwards(std::int64_t code);
    void ApplyServerErrorToUp(std::int64_t code);
    network::QNetworkRequestModel Model(std::string url, network::QNetworkHeaders headers,
                                        std::optional<std::vector<std::uint8_t>> body,
                                        network::QNetworkRequestModel::SuccessCallback onSuccess,
                                        network::QNetworkRequestModel::FailedCallback onFailed) const;

    std::uint64_t _getAwardMetasRequestId = 0;
    std::shared_ptr<network::QNetwork> _network;
    AwardsRequests _upRequests;
    AwardsRequests _awardsRequests;
    std::shared_ptr<IAwardsLanguage> _localizationController;
    std::shared_ptr<AwardsDataManager> _dataManager;
    std::shared_ptr<wrappers::IZellAbController> _abController;
    // The code sent with the latest catalog request, not necessarily the current language.
    std::string _actualLocalizationCode;
    bool _catalogRequestInProgress = false;
    // A language change came during a catalog request and is checked again when it ends.
    bool _catalogRequestInQueue = false;
    bool requestsIsAllowedToAwards_ = true;
    std::int64_t errorCodeToAwards_ = 0;
    bool requestsIsAllowedToUp_ = true;
    std::int64_t errorCodeToUp_ = 0;
    // Batches not yet sent; the one under way has already been removed.
    std::deque<UserProfilePostRequestData> _requestsList;
    // Held from before a post until its result has been handled, which keeps posts from
    // overlapping.
    bool _userProfilePostInProgress = false;
    // Declared after _localizationController, so it is destroyed before this object's reference to
    // the event's owner.
    base::ScopedConnection languageConnection_;
    // Callbacks that outlive the controller find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Turns stored awards into user-profile posts.
class UserAwardsManager {
public:
    // The controller is used without a null check, so it must be set.
    explicit UserAwardsManager(std::shared_ptr<AwardsBackendController> controller);

    void OnUserClaimedAward(const AbstractAwardModel& award, AwardsBackendController::ClaimedSuccess onSuccess);
    void OnUserClaimedAwards(const std::vector<const AbstractAwardModel*>& awards,
                             AwardsBackendController::ClaimedSuccess onSuccess);

private:
    std::shared_ptr<AwardsBackendController> controller_;
};

}  // namespace awards
