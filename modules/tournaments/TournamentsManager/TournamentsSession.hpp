#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Routine.hpp"
#include "modules/backend/ServerLinks/BaseServerLink.hpp"
#include "modules/backend/WebRequestProvider/IWebRequestProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/ApiMigration/TournamentsApiMigration.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/BackendControllerBase.hpp"
#include "modules/tournaments/Backend/BackendErrorResponseController.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/Model/SavedGamesProvider.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace engine {
class RectTransform;
}

namespace tournaments {

// What the module reads of the game: its score group and each completed level; and its request
// to play (from the module's Play buttons, `rect` the button pressed, may be null).
class ITournamentsAppStateSender : public virtual base::Object {
public:
    base::Event<int> OnLevelCompleted;
    virtual int ScoreGroup() = 0;
    virtual void PlayLevelRequested(engine::RectTransform* rect) = 0;
};

// The session's three saved records: what the service last accepted, its last answer and the
// logged-in user's token.
class TournamentsManagerData {
public:
    explicit TournamentsManagerData(localdatastorage::LocalStorage& storage);

    LastRequestData& LastRequest() { return lastRequest_->Data(); }
    TournamentsResponseData& SingleResponse() { return response_->Data(); }
    UserTokenData& UserToken() { return token_->Data(); }
    // The answer file exists on disk (this user has had an answer).
    bool HasSavedBackendSingleResponse() { return response_->IsExistsOnDisk(); }
    void SaveUserTokenData() { token_->WriteAsync(); }
    void SaveLastRequestData() { lastRequest_->WriteAsync(); }
    void SaveSingleResponseData() { response_->WriteAsync(); }
    // Deletes the three files with their copies.
    void Clear();

private:
    std::shared_ptr<LastRequestDataWrapper> lastRequest_;
    std::shared_ptr<TournamentsResponseDataWrapper> response_;
    std::shared_ptr<UserTokenDataWrapper> token_;
};

// Who is logged in: turns the app's user token into log-in, same-user session and log-out.
class TournamentsAuthManager {
public:
    explicit TournamentsAuthManager(std::shared_ptr<TournamentsManagerData> data) : data_(std::move(data)) {}
    void OnAuth(const std::string& token);

    base::Event<const std::string&> OnUserStartLogIn;
    base::Event<const std::string&> OnUserLogIn;
    base::Event<const std::string&> OnUserSession;
    base::Event<> OnUserLogOut;

private:
    std::shared_ptr<TournamentsManagerData> data_;
};

// The requests of the logged-in user, one at a time: a send while one is in flight is dropped.
class TournamentsRequestManager : public std::enable_shared_from_this<TournamentsRequestManager> {
public:
    TournamentsRequestManager(std::string token, std::shared_ptr<TimeStampController> timeStamps,
                              std::shared_ptr<TournamentsManagerData> data,
                              std::shared_ptr<ITournamentsAppStateSender> appState,
                              std::shared_ptr<SavedGamesProvider> games,
                              std::shared_ptr<BackendControllerBase> endpoint,
                              BackendErrorResponseController::MinutesDraw draw = {});

    void SendRequestToServer(RequestReason reason, const std::string& tournamentIdToMigrate = {});
    // Aborts the request in flight; its results are offered again with the next request.
    void CancelActiveRequest();
    void ResetAllActions();
    const std::string& GetUserToken() const noexcept { return token_; }
    bool HasActiveRequest() const noexcept { return activeRequestId_ > 0; }

    // The body's time zone: whole hours of the UTC offset toward zero, within -12..12.
    static std::int32_t CurrentTimeZoneHours();

    base::Event<const TournamentsResponseData&> OnResponseSuccess;
    base::Event<const TournamentsResponseData&> OnResponseRetry;
    base::Event<> OnResponseFail;

private:
    void OnAnswer(RequestReason reason, const TournamentsRequestData& request,
                  const TournamentsSavedGameResultsData& sent, bool success, const std::vector<std::uint8_t>& body,
                  const TournamentsHeaders::Table& headers);

    std::string token_;
    std::shared_ptr<TimeStampController> timeStamps_;
    std::shared_ptr<TournamentsManagerData> data_;
    std::shared_ptr<ITournamentsAppStateSender> appState_;
    std::shared_ptr<SavedGamesProvider> games_;
    std::shared_ptr<BackendControllerBase> endpoint_;
    BackendErrorResponseController errors_;
    std::int64_t activeRequestId_ = 0;
    TournamentsSavedGameResultsData inFlight_;
};

// The timer of the next scheduled update, in real time.
class TournamentsRequestScheduler {
public:
    TournamentsRequestScheduler(std::shared_ptr<TimeStampController> timeStamps, std::function<void()> retryAction);
    ~TournamentsRequestScheduler();
    TournamentsRequestScheduler(const TournamentsRequestScheduler&) = delete;
    TournamentsRequestScheduler& operator=(const TournamentsRequestScheduler&) = delete;

    void ScheduleNextSingleRequest(const TournamentsResponseData* response);
    void TryStopScheduledRequest();
    bool IsScheduled() const noexcept { return running_ != nullptr && *running_; }

private:
    std::shared_ptr<TimeStampController> timeStamps_;
    std::function<void()> retryAction_;
    engine::RoutineHandle routine_;
    std::shared_ptr<bool> running_;
};

// What the session runs on.
struct TournamentsBackendSetup {
    localdatastorage::LocalStorage* storage = nullptr;
    std::shared_ptr<backend::IWebRequestProvider> provider;
    std::shared_ptr<const backend::BaseServerLink> serverLink;
    std::shared_ptr<AppInfoProvider> appInfo;
    std::shared_ptr<TimeStampController> timeStamps;
    std::shared_ptr<ITournamentsAppStateSender> appState;
    std::shared_ptr<wrappers::IZellAppController> appController;
    std::shared_ptr<CommonPersistentDataWrapper> persistent;
    // Tests draw retry delays themselves; empty draws at random.
    BackendErrorResponseController::MinutesDraw draw;
};

// The client side of the tournaments session: logs the user in, decides when a request goes out
// and with which reason, sends finished games, merges each accepted answer into the saved one
// and publishes it.
class TournamentsBackendController {
public:
    explicit TournamentsBackendController(TournamentsBackendSetup setup);
    ~TournamentsBackendController();
    TournamentsBackendController(const TournamentsBackendController&) = delete;
    TournamentsBackendController& operator=(const TournamentsBackendController&) = delete;

    void Initialize();
    void TrySendRequestToServer(RequestReason reason);
    // `callback` (may be empty) hears whether the next update succeeded.
    void RequestTournamentInfo(RequestReason reason, std::function<void(bool)> callback);
    void OnTournamentAssetsLoaded(const TournamentsResponseData& response);
    void ClearTournamentFinishData();
    void FinishCurrentTournament();
    void PrepareNextTournament();

    TournamentsManagerData& Data() { return *data_; }
    SavedGamesProvider& Games() { return *games_; }
    TournamentsRequestScheduler& Scheduler() { return *scheduler_; }
    bool IsLoggedIn() const noexcept { return manager_ != nullptr; }
    // The id an older version recorded for the service's migration, until the first accepted
    // answer or a log-out; empty when none.
    const std::string& TournamentIdToMigrate() const noexcept { return _tournamentIdToMigrate; }

    base::Event<> OnTournamentSingleUpdatedFailed;
    base::Event<const TournamentsResponseData&> OnResponseUpdated;
    base::Event<const std::string&> OnUserLogIn;
    base::Event<> OnUserLogOut;

private:
    void Authenticate(const std::string& token);
    void CreateManager(const std::string& token);
    void UserLogIn(const std::string& token);
    void UserSession(const std::string& token);
    void UserLogOut();
    void OnSessionStarted();
    void OnAppForeground();
    void OnLevelCompleted(int score);
    void OnTournamentResponse(const TournamentsResponseData& answer);
    void SendSavedGameResultsForPreviousUsers(const std::string& currentToken);
    void DropMigrationId();

    TournamentsBackendSetup setup_;
    std::shared_ptr<TournamentsManagerData> data_;
    TournamentsAuthManager auth_;
    std::unique_ptr<TournamentsRequestScheduler> scheduler_;
    std::shared_ptr<BackendControllerBase> endpoint_;
    std::shared_ptr<BackendControllerBase> timestampEndpoint_;
    std::shared_ptr<SavedGamesProvider> games_;
    std::shared_ptr<TournamentsRequestManager> manager_;
    std::unique_ptr<TournamentsApiMigration> _apiMigration;
    std::string _tournamentIdToMigrate;
    base::EventToken levelToken_, timestampToken_, sessionToken_, appStateToken_;
    base::EventToken upgradeToken_;
};

}  // namespace tournaments
