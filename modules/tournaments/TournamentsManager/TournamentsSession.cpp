/*
 * Keeps the player's tournament in step with the server, from login to the next planned update. A
 * token goes to the auth manager, whose events make or drop the request manager that belongs to
 * that user. Its answers are merged into the saved response, stored and raised to listeners; once
 * the assets are loaded, the scheduler waits for the server's next update time and asks again.
 * Saved records, the clock and the store of game results are shared by these parts. Results are
 * marked pending before a request and released when it ends, whatever the outcome.
 */
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"

#include <algorithm>
#include <chrono>

#include "base/Exceptions.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/tournaments/Backend/SingleResponseBuilder.hpp"

namespace tournaments {

// ---- saved records ----

TournamentsManagerData::TournamentsManagerData(localdatastorage::LocalStorage& storage)
    : lastRequest_(LastRequestDataWrapper::Create(storage)),
      response_(TournamentsResponseDataWrapper::Create(storage)),
      token_(UserTokenDataWrapper::Create(storage)) {}

// The token has to go along with the answer and the last request: `OnAuth` would otherwise compare
// the next login with a user who has already left.
void TournamentsManagerData::Clear() {
    lastRequest_->Delete();
    response_->Delete();
    token_->Delete();
}

// ---- who is logged in ----

void TournamentsAuthManager::OnAuth(const std::string& token) {
    // Copied before any event is raised, because the log-out handler deletes the stored token
    // while this method still needs it.
    const std::string saved = TextOf(data_->UserToken().Value);
    // An empty token means nobody is logged in; with no saved user either, nothing happens.
    if (token.empty()) {
        if (!saved.empty()) OnUserLogOut.Raise();
        return;
    }
    // Raised ahead of the log-out, so ownerless results get this token and results of other users
    // are sent before the switch.
    OnUserStartLogIn.Raise(token);
    if (!saved.empty()) {
        // Same user as last time: the saved data stays. With "A" saved, "A" raises start and
        // session, while "B" raises start, log-out and log-in in that order.
        if (saved == token) {
            OnUserSession.Raise(token);
            return;
        }
        OnUserLogOut.Raise();
    }
    OnUserLogIn.Raise(token);
}

// ---- one request at a time ----

TournamentsRequestManager::TournamentsRequestManager(std::string token, std::shared_ptr<TimeStampController> timeStamps,
                                                     std::shared_ptr<TournamentsManagerData> data,
                                                     std::shared_ptr<ITournamentsAppStateSender> appState,
                                                     std::shared_ptr<SavedGamesProvider> games,
                                                     std::shared_ptr<BackendControllerBase> endpoint,
                                                     BackendErrorResponseController::MinutesDraw draw)
    : token_(std::move(token)),
      timeStamps_(std::move(timeStamps)),
      data_(std::move(data)),
      appState_(std::move(appState)),
      games_(std::move(games)),
      endpoint_(std::move(endpoint)),
      errors_(timeStamps_, std::move(draw)) {}

// The cast cuts towards zero and the clamp keeps the range -12 to 12: +5:30 gives 5, -3:30 gives
// -3 and +14 gives 12.
std::int32_t TournamentsRequestManager::CurrentTimeZoneHours() {
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(TimeStampController::GetTimeZoneOffset()).count();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(hours, -12, 12));
}

void TournamentsRequestManager::SendRequestToServer(RequestReason reason, const std::string& tournamentIdToMigrate) {
    // A send during a running request is dropped, not queued, because `activeRequestId_` and
    // `inFlight_` describe a single request.
    if (HasActiveRequest()) return;
    const LastRequestData& last = data_->LastRequest();
    TournamentsRequestData request;
    const std::int32_t timeZone = CurrentTimeZoneHours();
    // The default value stands for "unchanged". With 2 saved, a zone of 2 is sent as the default
    // and a zone of 3 is sent as 3, which `OnAnswer` then saves.
    request.TimeZone = timeZone == last.TimeZone ? Constants::DefaultIntValue : timeZone;
    // Without an app state the group is -1, which the test for values below 1 turns into the
    // default.
    const std::int32_t scoreGroup = appState_ ? appState_->ScoreGroup() : -1;
    request.ScoreGroup = scoreGroup < 1 || scoreGroup == last.ScoreGroup ? Constants::DefaultIntValue : scoreGroup;
    // Makes the list present even when there are no results to put in it.
    request.Games.emplace();
    TournamentsSavedGameResultsData sent = TournamentsSavedGameResultsData::Empty();
    if (auto groups = games_->GetGameResultsToSendPerUser()) {
        for (auto& [token, results] : *groups) {
            // Other users' results need their own token in the headers;
            // `SendSavedGameResultsForPreviousUsers` sends those.
            if (token != token_) continue;
            sent = std::move(results);
            // Marked before the request goes out. The mark is taken off in `OnAnswer`, in
            // `CancelActiveRequest` or below when nothing was sent; a new way to end a request
            // must do the same.
            games_->AppToPending(sent);
            for (const auto& result : ItemsOf(sent.GameResults)) request.Games->push_back(result.Result.GameInfo);
        }
    }
    HeadersInfo headers;
    // An upgrade without a tournament id becomes a plain session request, and `OnAnswer` sees the
    // changed reason too.
    if (reason == RequestReason::upgrade && tournamentIdToMigrate.empty()) reason = RequestReason::session;
    if (reason == RequestReason::upgrade) headers.tournamentId = tournamentIdToMigrate;
    headers.reason = reason;
    headers.authToken = token_;
    headers.lastState = TextOf(last.ServerState);
    headers.lastErrorCode = errors_.LastErrorCode();
    headers.lastErrorMessage = errors_.LastErrorMessage();

    // The endpoint may hold the callback after a log-out has dropped this manager, so the callback
    // must not keep it alive. `weak_from_this` needs the manager to be owned by a shared pointer,
    // as `CreateManager` makes it.
    std::weak_ptr<TournamentsRequestManager> weak = weak_from_this();
    // Kept for `CancelActiveRequest`, which has no access to the copy inside the callback.
    inFlight_ = sent;
    activeRequestId_ = endpoint_->Request(
        headers, request, [weak, reason, request, sent](bool success, const auto& body, const auto& answerHeaders) {
            if (auto self = weak.lock()) self->OnAnswer(reason, request, sent, success, body, answerHeaders);
        });
    if (activeRequestId_ == 0) {
        // Nothing went out: the results must not stay marked as in flight.
        games_->RemoveFromPending(false, sent);
        inFlight_ = {};
    }
}

void TournamentsRequestManager::CancelActiveRequest() {
    if (!HasActiveRequest()) return;
    endpoint_->Abort(activeRequestId_);
    activeRequestId_ = 0;
    // False releases the results as not delivered.
    games_->RemoveFromPending(false, inFlight_);
    inFlight_ = {};
}

// The handlers capture the session controller, so they are dropped when it lets this manager go. A
// retry that still fires afterwards then reaches nobody.
void TournamentsRequestManager::ResetAllActions() {
    OnResponseSuccess = {};
    OnResponseRetry = {};
    OnResponseFail = {};
}

void TournamentsRequestManager::OnAnswer(RequestReason reason, const TournamentsRequestData& request,
                                         const TournamentsSavedGameResultsData& sent, bool success,
                                         const std::vector<std::uint8_t>& body,
                                         const TournamentsHeaders::Table& headers) {
    // Cleared before any event is raised, so that a handler can send the next request at once;
    // otherwise that send would be dropped.
    activeRequestId_ = 0;
    inFlight_ = {};
    games_->RemoveFromPending(success, sent);
    if (!success) {
        OnResponseFail.Raise();
        // `empty` is the reason the scheduler uses. Failures of those automatic requests add up,
        // while a failure of any other request starts the retry count again.
        if (reason != RequestReason::empty) errors_.ResetRetries();
        std::weak_ptr<TournamentsRequestManager> weak = weak_from_this();
        // The retry does not send by itself: `OnResponseRetry` makes the scheduler plan a request
        // from the saved response.
        errors_.RegisterFail(body, headers, [weak] {
            if (auto self = weak.lock()) self->OnResponseRetry.Raise(self->data_->SingleResponse());
        });
        return;
    }
    errors_.RegisterSuccess();
    const TournamentsResponseData* saved = data_->HasSavedBackendSingleResponse() ? &data_->SingleResponse() : nullptr;
    std::optional<TournamentsResponseData> answer = SingleResponseBuilder::BuildResponseData(body, saved);
    // The request went through but its body gave no usable response: the saved one stays untouched
    // and is used to plan the next update.
    if (!answer) {
        OnResponseFail.Raise();
        OnResponseRetry.Raise(data_->SingleResponse());
        return;
    }
    // Recorded only after a usable answer. If the group goes from 2 to 3 and the request fails, 2
    // stays saved and the next request sends 3 again.
    LastRequestData& last = data_->LastRequest();
    if (request.TimeZone != Constants::DefaultIntValue) last.TimeZone = request.TimeZone;
    if (request.ScoreGroup != Constants::DefaultIntValue) last.ScoreGroup = request.ScoreGroup;
    // The server's state is kept and goes back to it as `lastState` in the next request.
    const auto state = headers.find(TournamentsHeaders::StateHeader);
    last.ServerState = TournamentsHeaders::SafeEcho(state == headers.end() ? "" : state->second);
    data_->SaveLastRequestData();
    answer->IsUpdatedFromServer = true;
    // Raised last, when the record of this request is already stored, since a handler may send the
    // next one.
    OnResponseSuccess.Raise(*answer);
}

// ---- the next update ----

TournamentsRequestScheduler::TournamentsRequestScheduler(std::shared_ptr<TimeStampController> timeStamps,
                                                         std::function<void()> retryAction)
    : timeStamps_(std::move(timeStamps)), retryAction_(std::move(retryAction)) {}

// The waiting routine holds an action that uses the session controller, so it must not outlive the
// scheduler.
TournamentsRequestScheduler::~TournamentsRequestScheduler() { TryStopScheduledRequest(); }

void TournamentsRequestScheduler::TryStopScheduledRequest() {
    // The flag is cleared first, so the wait is called off even when there is no routine host to
    // stop it.
    if (running_) *running_ = false;
    running_.reset();
    if (auto* host = core::RoutineManager::Instance(); host != nullptr && routine_) host->StopCor(routine_);
    routine_ = {};
}

void TournamentsRequestScheduler::ScheduleNextSingleRequest(const TournamentsResponseData* response) {
    if (response == nullptr) return;
    // At most one wait exists. The old one is stopped before the checks below, so a finished
    // tournament also cancels it, whereas a null response leaves it running.
    TryStopScheduledRequest();
    if (response->IsFinished() || (response->Tournament() == nullptr && response->TournamentResult() == nullptr))
        return;
    // A delay of zero or less plans nothing; it does not send at once.
    const std::int64_t delay = timeStamps_->GetNextRequestDelay();
    if (delay <= 0) return;
    auto* host = core::RoutineManager::Instance();
    if (host == nullptr) return;
    auto running = std::make_shared<bool>(true);
    running_ = running;
    // A year at the most: a server's "next update" is never meant to be further away.
    const float seconds = static_cast<float>(std::min<std::int64_t>(delay, 366LL * 24 * 3600));
    // The lambda captures nothing on purpose: captures would die with the temporary lambda, while
    // parameters are copied into the coroutine and last through the wait.
    routine_ =
        host->StartCor([](float wait, std::shared_ptr<bool> alive, std::function<void()> action) -> engine::Routine {
            auto pause = engine::WaitSecondsRealtime(wait);
            co_await pause;
            // False once `TryStopScheduledRequest` has run, so a stopped wait that still wakes up
            // does nothing.
            if (*alive && action) {
                *alive = false;
                action();
            }
        }(seconds, running, retryAction_));
}

// ---- the session ----

namespace {
// Runs in the initializer list, before the constructor's own checks, because the saved records
// need the storage by reference.
localdatastorage::LocalStorage& RequiredStorage(const TournamentsBackendSetup& setup) {
    if (setup.storage == nullptr) throw base::ArgumentNullException("storage");
    return *setup.storage;
}
}  // namespace

// Connects the parts but logs nobody in; `Initialize` does that. `setup_` must be declared ahead
// of `data_`, and `data_` ahead of `auth_`, since each is built from the one before.
TournamentsBackendController::TournamentsBackendController(TournamentsBackendSetup setup)
    : setup_(std::move(setup)), data_(std::make_shared<TournamentsManagerData>(RequiredStorage(setup_))), auth_(data_) {
    if (!setup_.timeStamps) throw base::ArgumentNullException("timeStamps");
    if (!setup_.appInfo) throw base::ArgumentNullException("appInfo");
    if (!setup_.persistent) throw base::ArgumentNullException("persistent");
    // There may be no manager when the wait ends, if the user has logged out meanwhile.
    scheduler_ = std::make_unique<TournamentsRequestScheduler>(setup_.timeStamps, [this] {
        if (manager_) manager_->SendRequestToServer(RequestReason::empty);
    });
    endpoint_ = std::make_shared<BackendControllerBase>("/2.0", setup_.provider, setup_.serverLink, setup_.appInfo);
    // These handlers hold the clock itself and not the controller, so they do not depend on its
    // lifetime.
    endpoint_->OnTimeStampReceived.Add([clock = setup_.timeStamps](std::int64_t t) { clock->UpdateTimeStamp(t); });
    endpoint_->OnNextUpdateTimeStampReceived.Add(
        [clock = setup_.timeStamps](std::int64_t t) { clock->UpdateNextUpdateTimeStamp(t); });
    timestampEndpoint_ =
        std::make_shared<BackendControllerBase>("/timestamp", setup_.provider, setup_.serverLink, setup_.appInfo);
    timestampEndpoint_->OnTimeStampReceived.Add(
        [clock = setup_.timeStamps](std::int64_t t) { clock->UpdateTimeStamp(t); });
    games_ = std::make_shared<SavedGamesProvider>(TournamentsSavedGameResultsDataWrapper::Create(*setup_.storage),
                                                  setup_.timeStamps);
    if (setup_.appState)
        levelToken_ = setup_.appState->OnLevelCompleted.Add([this](int score) { OnLevelCompleted(score); });
    timestampToken_ = setup_.timeStamps->OnTimestamp.Add([this] { games_->TryApplyServerTimestamp(); });
    _apiMigration = std::make_unique<TournamentsApiMigration>(*setup_.storage);
    _tournamentIdToMigrate = _apiMigration->GetTournamentIdToMigrate().value_or(std::string());
    auth_.OnUserLogOut.Add([this] { UserLogOut(); });
    auth_.OnUserLogIn.Add([this](const std::string& token) { UserLogIn(token); });
    auth_.OnUserSession.Add([this](const std::string& token) { UserSession(token); });
    // The order matters: results still without a token would otherwise count as another user's and
    // be sent under an empty token.
    auth_.OnUserStartLogIn.Add([this](const std::string& token) {
        games_->OverrideEmptyTokensForSavedGameResults(token);
        SendSavedGameResultsForPreviousUsers(token);
    });
}

// The app state, the clock and the app controller are shared and can outlive this object, so
// handlers that capture it must be taken off them.
TournamentsBackendController::~TournamentsBackendController() {
    if (setup_.appState) setup_.appState->OnLevelCompleted.Remove(levelToken_);
    setup_.timeStamps->OnTimestamp.Remove(timestampToken_);
    if (setup_.appController) {
        setup_.appController->SessionStateChanged.Remove(sessionToken_);
        setup_.appController->AppStateChanged.Remove(appStateToken_);
    }
    if (manager_) {
        manager_->CancelActiveRequest();
        manager_->ResetAllActions();
    }
}

// Logs in first and then listens for session and foreground changes; without an app controller
// those two are never heard.
void TournamentsBackendController::Initialize() {
    Authenticate(setup_.appInfo->Quid());
    if (!setup_.appController) return;
    sessionToken_ = setup_.appController->SessionStateChanged.Add([this](wrappers::ZellSessionState state) {
        if (state == wrappers::ZellSessionState::started) OnSessionStarted();
    });
    appStateToken_ = setup_.appController->AppStateChanged.Add([this](wrappers::ZellAppState state) {
        if (state == wrappers::ZellAppState::foreground) OnAppForeground();
    });
}

void TournamentsBackendController::Authenticate(const std::string& token) { auth_.OnAuth(token); }

void TournamentsBackendController::CreateManager(const std::string& token) {
    // Expects any earlier manager to be gone already: `UserLogOut` cancels and drops it, and
    // `UserSession` calls this only when there is none.
    manager_ = std::make_shared<TournamentsRequestManager>(token, setup_.timeStamps, data_, setup_.appState, games_,
                                                           endpoint_, setup_.draw);
    manager_->OnResponseSuccess.Add([this](const TournamentsResponseData& answer) { OnTournamentResponse(answer); });
    manager_->OnResponseRetry.Add(
        [this](const TournamentsResponseData& saved) { scheduler_->ScheduleNextSingleRequest(&saved); });
    manager_->OnResponseFail.Add([this] { OnTournamentSingleUpdatedFailed.Raise(); });
    // From here on the same token counts as a resumed session in `OnAuth`.
    data_->UserToken().Value = token;
    data_->SaveUserTokenData();
    // Also raised when a saved user returns after an app start, because `UserSession` creates the
    // manager through this method.
    OnUserLogIn.Raise(token);
}

void TournamentsBackendController::UserLogIn(const std::string& token) {
    CreateManager(token);
    manager_->SendRequestToServer(RequestReason::session);
}

void TournamentsBackendController::UserSession(const std::string& token) {
    if (!manager_) CreateManager(token);
    TournamentsResponseData& saved = data_->SingleResponse();
    const auto* tournament = saved.Tournament();
    CommonPersistentData& persistent = setup_.persistent->Data();
    // A running request would swallow the upgrade, and its answer would wrongly clear the flag, so
    // the upgrade then waits for a later session.
    if (persistent.ShouldUpgradeEvent && tournament != nullptr && !TextOf(tournament->Uuid).empty() &&
        !manager_->HasActiveRequest()) {
        // The flag is cleared and written on a successful answer, so a failed upgrade leaves it
        // set.
        upgradeToken_ = manager_->OnResponseSuccess.Add([this](const TournamentsResponseData&) {
            if (manager_) manager_->OnResponseSuccess.Remove(upgradeToken_);
            setup_.persistent->Data().ShouldUpgradeEvent = false;
            (void)setup_.persistent->Write();
        });
        manager_->SendRequestToServer(RequestReason::upgrade, TextOf(tournament->Uuid));
        // Listeners are not given the saved tournament on this path; they hear of it when the
        // answer has been merged.
        return;
    }
    // Marks the tournament as old, which makes `OnTournamentAssetsLoaded` ask the server for a
    // fresh one.
    saved.IsUpdatedFromServer = false;
    OnResponseUpdated.Raise(saved);
    // Nothing saved to show: ask at once; a saved tournament asks once its assets are loaded. (A
    // second send while this one runs is dropped, so the event side may ask too.)
    if (saved.Tournament() == nullptr && saved.TournamentResult() == nullptr)
        manager_->SendRequestToServer(RequestReason::session);
}

// Finishes the migration at the first answer or log-out, whichever comes first. Later calls find
// the id empty and do nothing.
void TournamentsBackendController::DropMigrationId() {
    if (_tournamentIdToMigrate.empty()) return;
    _apiMigration->FinishMigration();
    _tournamentIdToMigrate.clear();
}

void TournamentsBackendController::UserLogOut() {
    DropMigrationId();
    // Stopped before the manager goes, so no planned request can start during the log-out.
    scheduler_->TryStopScheduledRequest();
    if (manager_) {
        manager_->CancelActiveRequest();
        manager_->ResetAllActions();
        manager_.reset();
    }
    if (const auto* tournament = data_->SingleResponse().Tournament();
        tournament && !TextOf(tournament->Uuid).empty()) {
        // Must come before `Clear`, which deletes the id compared here. Progress that belongs to
        // another tournament is kept.
        auto progress = TournamentsEventProgressDataWrapper::Create(*setup_.storage);
        if (TextOf(progress->Data().TournamentId) == TextOf(tournament->Uuid)) progress->Delete();
    }
    data_->Clear();
    // Raised last, so listeners find the old user's records already deleted.
    OnUserLogOut.Raise();
}

// Logging in again covers a changed user: the same token resumes the session, another one switches
// users and an empty one logs out.
void TournamentsBackendController::OnSessionStarted() {
    setup_.timeStamps->ResetTimeStamp();
    Authenticate(setup_.appInfo->Quid());
}

void TournamentsBackendController::OnAppForeground() {
    setup_.timeStamps->ResetTimeStamp();
    // Asks for the time only if the clock has none after the reset. A running request makes this
    // needless, as its answer can bring the time too.
    if (setup_.timeStamps->HasServerTimeStamp() || !manager_ || manager_->HasActiveRequest()) return;
    HeadersInfo headers;
    headers.authToken = TextOf(data_->UserToken().Value);
    timestampEndpoint_->RequestGet(headers);
}

void TournamentsBackendController::OnLevelCompleted(int score) {
    // Saved before sending, so the result is kept when no request can go out. One saved without a
    // token is given to the next user who logs in.
    games_->SavePassedLevel(score, TextOf(data_->UserToken().Value));
    if (manager_) manager_->SendRequestToServer(RequestReason::game);
}

void TournamentsBackendController::TrySendRequestToServer(RequestReason reason) {
    if (manager_) manager_->SendRequestToServer(reason);
}

void TournamentsBackendController::RequestTournamentInfo(RequestReason reason, std::function<void(bool)> callback) {
    // With nobody logged in, nothing is sent and the callback is not called.
    if (!manager_) return;
    if (callback) {
        // Both handlers need both tokens, yet the tokens exist only after the handlers are added;
        // the shared pair is filled in afterwards.
        auto tokens = std::make_shared<std::pair<base::EventToken, base::EventToken>>();
        auto once = std::make_shared<std::function<void(bool)>>(std::move(callback));
        auto finish = [this, tokens, once](bool ok) {
            OnTournamentSingleUpdatedFailed.Remove(tokens->first);
            OnResponseUpdated.Remove(tokens->second);
            // Emptied before the call, so the callback runs once even if it raises one of these
            // events again.
            if (*once) std::exchange(*once, {})(ok);
        };
        // The first of the two events ends the wait, whichever request caused it; a send dropped
        // below is thus answered by the one already running.
        tokens->first = OnTournamentSingleUpdatedFailed.Add([finish] { finish(false); });
        tokens->second = OnResponseUpdated.Add([finish](const TournamentsResponseData&) { finish(true); });
    }
    manager_->SendRequestToServer(reason);
}

// Merges an answer into the saved response, result first and tournament second. With A saved, a
// result for A plus tournament B stores both, but B alone is ignored because A has not ended.
void TournamentsBackendController::OnTournamentResponse(const TournamentsResponseData& answer) {
    DropMigrationId();
    TournamentsResponseData& saved = data_->SingleResponse();
    if (const auto* result = answer.TournamentResult()) {
        // A forced end is taken as it stands, with no match against the saved tournament.
        if (answer.IsForceKill()) {
            saved.SetTournamentResult(*result);
        } else {
            const auto* current = saved.Tournament();
            if (current == nullptr || TextOf(current->Uuid) != TextOf(result->Uuid)) return;
            // The saved info and games left are carried over in place of whatever the result holds
            // for them.
            TournamentsResponseTournamentData merged = *result;
            merged.InfoOptionalField = current->InfoOptionalField;
            merged.GamesLeft = current->GamesLeft;
            saved.SetTournamentResult(std::move(merged));
        }
        // Cleared after the merge, which reads from it, and before the next block, which would
        // otherwise refuse a new tournament with another id.
        saved.SetTournament(std::nullopt);
    }
    if (const auto* tournament = answer.Tournament()) {
        TournamentsResponseTournamentData next = *tournament;
        if (const auto* current = saved.Tournament()) {
            if (TextOf(current->Uuid) != TextOf(tournament->Uuid)) return;
            // An answer may leave the info out; the saved one is then still valid for the same
            // tournament.
            if (next.Info() == nullptr) next.InfoOptionalField = current->InfoOptionalField;
        }
        saved.SetTournament(std::move(next));
    }
    saved.IsUpdatedFromServer = true;
    // Stored before listeners are told, so what they react to is already on record.
    data_->SaveSingleResponseData();
    OnResponseUpdated.Raise(saved);
}

void TournamentsBackendController::OnTournamentAssetsLoaded(const TournamentsResponseData& response) {
    const auto* actual = response.GetActualTournamentResponse();
    if (actual == nullptr || !actual->IsValid()) return;
    // Plans the next update even for a tournament read from storage; the request below then
    // fetches the fresh state.
    scheduler_->ScheduleNextSingleRequest(&response);
    if (!response.IsUpdatedFromServer && manager_) manager_->SendRequestToServer(RequestReason::session);
}

// Removes a result that is no longer needed and writes only if there was one. Listeners are not
// told; `PrepareNextTournament` raises the saved response.
void TournamentsBackendController::ClearTournamentFinishData() {
    TournamentsResponseData& saved = data_->SingleResponse();
    if (saved.TournamentResult() == nullptr) return;
    saved.SetTournamentResult(std::nullopt);
    data_->SaveSingleResponseData();
}

// Tells listeners there is no tournament while the saved response stays as it is, ready for
// `PrepareNextTournament`.
void TournamentsBackendController::FinishCurrentTournament() {
    TournamentsResponseData empty = TournamentsResponseData::Empty();
    empty.IsUpdatedFromServer = true;
    OnResponseUpdated.Raise(empty);
}

void TournamentsBackendController::PrepareNextTournament() { OnResponseUpdated.Raise(data_->SingleResponse()); }

// Sends one request per earlier user straight through the endpoint, so these neither count as the
// manager's active request nor get retried here.
void TournamentsBackendController::SendSavedGameResultsForPreviousUsers(const std::string& currentToken) {
    auto groups = games_->GetGameResultsToSendPerUser();
    if (!groups) return;
    for (auto& [token, results] : *groups) {
        if (token == currentToken) continue;
        TournamentsRequestData request;
        // The last sent zone and group are not compared here, so both go out as unchanged.
        request.TimeZone = Constants::DefaultIntValue;
        request.ScoreGroup = Constants::DefaultIntValue;
        request.Games.emplace();
        for (const auto& result : ItemsOf(results.GameResults)) request.Games->push_back(result.Result.GameInfo);
        games_->AppToPending(results);
        HeadersInfo headers;
        headers.reason = RequestReason::game;
        headers.authToken = token;
        // The callback holds only the results and a weak pointer, so it can arrive after the
        // session controller is gone.
        std::weak_ptr<SavedGamesProvider> games = games_;
        const auto id = endpoint_->Request(headers, request, [games, results](bool success, const auto&, const auto&) {
            if (auto provider = games.lock()) provider->RemoveFromPending(success, results);
        });
        // Nothing went out, so the pending mark is taken off here.
        if (id == 0) games_->RemoveFromPending(false, results);
    }
}

}  // namespace tournaments
