/*
 * Follows the backend's session: a log-in connects the answer, clock and level events, and a
 * log-out drops them together with the tournament. An answer naming a new tournament waits in
 * _lastResponse while its resources download; the tournament is then made from it and takes the
 * same update path as later answers. Updates and results pass through OnStateChange, which holds
 * them back until the bundle is loaded where one is needed. Deferred work guards itself with weak
 * handles to this controller or to the tournament. Finishing goes through the backend when there
 * is one, and unloads the resources unless a banner is active.
 */
#include "modules/tournaments/SubController/TournamentsEventController.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"

namespace tournaments {

// ---- state timer ----

EventStateController::~EventStateController() { TryStopScheduledAction(); }

// The target is the start until now has passed it, then the finish, and one second is added so the
// timer runs beyond the boundary. With start 1000 and finish 2000, now 900 gives 101, now 1000
// gives 1 and now 1500 gives 501; from 2000 on there is nothing left to schedule.
std::optional<std::int64_t> EventStateController::DelayOf(const TournamentEvent& tournament, std::int64_t now) {
    if (now >= tournament.FinishDate()) return std::nullopt;
    const std::int64_t target = tournament.StartDate() < now ? tournament.FinishDate() : tournament.StartDate();
    const std::int64_t delay = std::max<std::int64_t>(0, target - now + 1);
    if (delay <= 0) return std::nullopt;
    return delay;
}

namespace {
// Both parameters are taken by value so that the coroutine's frame owns them; references could
// dangle once the caller has returned and the wait is still running.
engine::Routine WaitAndRun(float seconds, std::function<void()> action) {
    // Real time: a paused or sped-up game does not move the tournament's clock.
    co_await engine::WaitSecondsRealtime(seconds);
    if (action) action();
}
}  // namespace

// Without a routine host the action is dropped. A wait is capped at 366 days, which is 31,622,400
// seconds.
void EventStateController::TryScheduleStateChange(const TournamentEvent& tournament, std::int64_t now,
                                                  std::function<void()> action) {
    // The old timer goes first, even when no new one follows, so at most one is pending and none
    // stays behind for a tournament that has finished.
    TryStopScheduledAction();
    const auto delay = DelayOf(tournament, now);
    if (!delay) return;
    core::RoutineManager* host = core::RoutineManager::Instance();
    if (!host) return;
    // A week is far inside a float's exact seconds.
    const float seconds = static_cast<float>(std::min<std::int64_t>(*delay, 366LL * 86'400));
    stateRoutine_ = host->StartCor(WaitAndRun(seconds, std::move(action)));
}

void EventStateController::TryStopScheduledAction() {
    if (stateRoutine_.IsRunning())
        if (core::RoutineManager* host = core::RoutineManager::Instance()) host->StopCor(stateRoutine_);
    stateRoutine_ = {};
}

// ---- event controller ----

namespace {

// LocalStorage must be set, because it is dereferenced here; an absent BannerType is passed on as
// an empty string.
std::unique_ptr<TournamentsResourceLoader> MakeLoader(TournamentsController& controller,
                                                      const TournamentsInitializationData& data) {
    auto manager = std::make_shared<TournamentsResourceManager>(
        *data.LocalStorage, MakeResourcesSource(data.ResourcesProvider), AppInfoProvider::AppVersion());
    return std::make_unique<TournamentsResourceLoader>(
        manager, controller.Settings().DefaultBundleDataName(), data.BannerType.value_or(std::string()),
        [](const std::string& name) { return engine::Resources::HasTemplate(name); });
}

}  // namespace

TournamentsEventController::TournamentsEventController(TournamentsController& controller,
                                                       const TournamentsInitializationData& data)
    : controller_(controller), resourcesLoader_(MakeLoader(controller, data)) {
    // A current bundle's texts join the localization while it is current.
    resourcesLoader_->BundleData().OnBundleAdded = [this](const TournamentsLoadedBundle& bundle) {
        // Looked up when a bundle arrives, so the localization controller need not exist yet when
        // this constructor runs.
        if (const auto& texts = controller_.LocalizationController()) texts->AddProvider(bundle);
    };
    resourcesLoader_->BundleData().OnBundleRemoved = [this](const TournamentsLoadedBundle&) {
        if (const auto& texts = controller_.LocalizationController()) texts->TryRemoveProvider();
    };
}

// alive_ is the last member declared and so the first destroyed: weak handles to it expire before
// the connections, the timer and the loader are torn down.
TournamentsEventController::~TournamentsEventController() { *alive_ = false; }

std::shared_ptr<TournamentsBackendController> TournamentsEventController::Backend() const {
    return controller_.BackendController();
}

// The start check and the timer both read this clock, so they agree on the time. Device time
// stands in only while there is no clock controller.
std::int64_t TournamentsEventController::Now() const {
    const auto& clock = controller_.TimeStampController();
    return clock ? clock->ServerTimeStamp() : TimeStampController::DeviceUtcSeconds();
}

// The backend must exist by now: without one the callbacks are kept, but no log-in or log-out is
// heard.
void TournamentsEventController::Initialize(std::function<void()> tournamentUpdateCallback,
                                            std::function<void()> userChangeCallback) {
    _tournamentUpdatedCallback = std::move(tournamentUpdateCallback);
    _userChangedCallback = std::move(userChangeCallback);
    auto backend = Backend();
    if (!backend) return;
    logIn_ = backend->OnUserLogIn.Connect([this](const std::string& token) {
        // An empty _currentUser stands for logged out in CreateTournament, so an empty token must
        // not be taken as a user.
        if (token.empty()) return;
        _currentUser = token;
        SubscribeBackend(true);
        if (const auto& clock = controller_.TimeStampController())
            timestamp_ = clock->OnTimestamp.Connect([this] {
                if (CurrentTournament) CurrentTournament->TryCalculateState();
            });
        if (controller_.Data() && controller_.Data()->AppStateSender)
            level_ = controller_.Data()->AppStateSender->OnLevelCompleted.Connect([this](int score) {
                if (CurrentTournament) CurrentTournament->AddPendingScore(score);
            });
    });
    logOut_ = backend->OnUserLogOut.Connect([this] {
        ClearCurrentTournament();
        // With the user and the waiting answer gone, a download that ends after the log-out makes
        // CreateTournament discard its package instead of building a tournament.
        _currentUser.clear();
        _lastResponse.reset();
        SubscribeBackend(false);
        timestamp_.Disconnect();
        level_.Disconnect();
        // The tournament, the user and the subscriptions are already gone here, so the listener
        // sees the logged-out state; the resources are cleared only after it returns.
        if (_userChangedCallback) _userChangedCallback();
        resourcesLoader_->ClearAllData();
    });
}

void TournamentsEventController::SubscribeBackend(bool subscribe) {
    // Dropping the earlier connection first keeps repeated log-ins from leaving more than one
    // subscription.
    response_.Disconnect();
    auto backend = Backend();
    if (!subscribe || !backend) return;
    response_ = backend->OnResponseUpdated.Connect(
        [this](const TournamentsResponseData& response) { OnResponseUpdated(response); });
}

void TournamentsEventController::ClearCurrentTournament() {
    if (CurrentTournament) {
        // Disconnected before OnDestroyed, so an update raised while the tournament shuts down is
        // not relayed; the single call at the end reports the change.
        updated_.Disconnect();
        CurrentTournament->OnDestroyed();
        CurrentTournament.reset();
        stateController_.TryStopScheduledAction();
    }
    // Runs even when there was no tournament to clear, so listeners also hear of an answer that
    // brings none.
    if (_tournamentUpdatedCallback) _tournamentUpdatedCallback();
}

void TournamentsEventController::OnResponseUpdated(const TournamentsResponseData& response) {
    // OnEventEndedPopUpShown sets this flag and OnFinishPopUpClosed lifts it; answers that come in
    // between leave the finished tournament as it is.
    if (CurrentTournament && CurrentTournament->SkipTournamentUpdate()) return;
    // A result is looked at before the running tournament, so the current one is closed before
    // another is considered. A result with a different id falls through to the checks below.
    if (const TournamentsResponseTournamentData* result = response.TournamentResult()) {
        if (response.IsForceKill()) {
            FinishEventAndClearFinishData();
            return;
        }
        if (CurrentTournament && TextOf(result->Uuid) == CurrentTournament->Id()) {
            ApplyResult(response);
            return;
        }
    }
    const TournamentsResponseTournamentData* actual = response.GetActualTournamentResponse();
    if (!actual || !actual->Info()) {
        ClearCurrentTournament();
        // The server is asked only when this answer did not come from it. Otherwise a server
        // answer without a tournament would lead to another request, and so on.
        if (!response.IsUpdatedFromServer)
            if (auto backend = Backend()) backend->TrySendRequestToServer(RequestReason::session);
        return;
    }
    if (CurrentTournament) {
        UpdateCurrentTournament(response);
        return;
    }
    // Stored before the download starts, so the answer is in place even if the callback runs at
    // once. A newer answer that arrives during the download replaces it.
    _lastResponse = response;
    std::weak_ptr<bool> alive = alive_;
    resourcesLoader_->DownloadTournamentResources(
        response,
        [this, alive](const std::string& resourceId) {
            // The download can outlive this controller, so the captured this may be used only
            // after the check.
            if (alive.expired()) return;
            CreateTournament(resourceId);
        },
        RetryWithNextUpdate(response));
}

void TournamentsEventController::CreateTournament(const std::string& resourceId) {
    if (_currentUser.empty() || !_lastResponse) {
        // Logged out meanwhile: the package is not wanted.
        resourcesLoader_->ClearAllData();
        resourcesLoader_->UnloadQgasResource(resourceId);
        return;
    }
    const TournamentsResponseData waiting = std::move(*_lastResponse);
    // Moving out of an optional leaves it holding a moved-from value; the reset is what makes it
    // empty for the check above.
    _lastResponse.reset();
    CurrentTournament = std::make_shared<TournamentEvent>(waiting, controller_);
    // Connected before the first update below, so a change raised by that update is already
    // relayed.
    updated_ = CurrentTournament->OnTournamentUpdated.Connect([this] {
        if (_tournamentUpdatedCallback) _tournamentUpdatedCallback();
    });
    UpdateCurrentTournament(waiting);
}

// With checkStartTime and a start of 1000, now 900 runs the action at once without a bundle. From
// 1000 on, or with checkStartTime false, the action waits for the load unless a bundle is already
// current.
void TournamentsEventController::OnStateChange(const std::shared_ptr<TournamentEvent>& tournament, bool checkStartTime,
                                               std::function<void()> action, std::function<void()> onLoadFailed) {
    if ((checkStartTime && Now() < tournament->StartDate()) || resourcesLoader_->BundleData().CurrentBundleData()) {
        action();
        return;
    }
    // Both outcomes of the load have to release this lock, or the tournament's state would stay
    // locked after it.
    tournament->SetStateLocked(true);
    std::weak_ptr<TournamentEvent> weak = tournament;
    std::weak_ptr<bool> alive = alive_;
    resourcesLoader_->LoadBundleData(
        tournament->Name(),
        [weak, action] {
            if (auto t = weak.lock()) {
                t->SetStateLocked(false);
                action();
            }
        },
        [this, weak, alive, onLoadFailed] {
            // A bundle that does not load unlocks the state; the next answer downloads it again.
            if (alive.expired()) return;
            if (auto t = weak.lock()) t->SetStateLocked(false);
            redownload_ = true;
            if (onLoadFailed) onLoadFailed();
        });
}

// CurrentTournament must be set, as it is dereferenced without a check; callers make sure of it.
// An answer about a tournament with another id changes nothing.
void TournamentsEventController::UpdateCurrentTournament(const TournamentsResponseData& response) {
    // A force kill counts here even when the answer carries no result, while OnResponseUpdated
    // looks at it only beside one.
    if (response.IsForceKill()) {
        FinishEventAndClearFinishData();
        return;
    }
    // Checked again because an answer coming from CreateTournament was first examined when there
    // was no current tournament to compare the id with.
    if (const TournamentsResponseTournamentData* result = response.TournamentResult();
        result && TextOf(result->Uuid) == CurrentTournament->Id()) {
        ApplyResult(response);
        return;
    }
    const TournamentsResponseTournamentData* actual = response.GetActualTournamentResponse();
    if (!actual || TextOf(actual->Uuid) != CurrentTournament->Id()) return;
    // The flag is cleared before the download starts, so the nested call from its callback passes
    // this block and goes on to the load instead of downloading again.
    if (redownload_ && !resourcesLoader_->HasDownloadedData() && !resourcesLoader_->BundleData().CurrentBundleData()) {
        // The last load failed: fetch the bundle again before this answer is applied.
        redownload_ = false;
        std::weak_ptr<bool> alive = alive_;
        resourcesLoader_->DownloadTournamentResources(
            response,
            [this, alive, response](const std::string&) {
                if (alive.expired() || !CurrentTournament) return;
                UpdateCurrentTournament(response);
            },
            RetryWithNextUpdate(response));
        return;
    }
    // Copied because the load may finish after this call has returned, when the pointer can no
    // longer be relied on.
    const TournamentsResponseTournamentData copy = *actual;
    const bool fresh = response.IsUpdatedFromServer;
    std::shared_ptr<TournamentEvent> tournament = CurrentTournament;
    std::weak_ptr<bool> alive = alive_;
    OnStateChange(
        tournament, true,
        [this, alive, tournament, copy, fresh, response] {
            // While the bundle was loading the user may have logged out or the tournament may have
            // been replaced; the answer is then dropped.
            if (alive.expired() || CurrentTournament != tournament) return;
            tournament->UpdateWithResponse(&copy, fresh);
            std::weak_ptr<TournamentEvent> weak = tournament;
            // Scheduled after the update, so the delay is taken from the tournament as this answer
            // left it.
            stateController_.TryScheduleStateChange(*tournament, Now(), [this, alive, weak] {
                if (alive.expired()) return;
                auto t = weak.lock();
                if (!t || t != CurrentTournament) return;
                // An update before the start runs without a bundle, so the timer that fires after
                // the start may be the first to load it.
                OnStateChange(t, true, [t] { t->TryCalculateState(); });
            });
            if (tournament->IsCalibrated() && tournament->Data().NeedShowCalibration())
                if (const auto& ui = controller_.UiController()) ui->RequestShowPopUp(PopUpType::CalibrationPassed);
            if (const auto& awards = controller_.AwardsController()) awards->TryLoadTrophyAssets(copy);
            // Told last, once the answer is applied. RetryWithNextUpdate makes the same call on
            // failure, so the session hears of either outcome.
            if (auto backend = Backend()) backend->OnTournamentAssetsLoaded(response);
        },
        RetryWithNextUpdate(response));
}

std::function<void()> TournamentsEventController::RetryWithNextUpdate(const TournamentsResponseData& response) {
    // A bundle that cannot be fetched or loaded still lets the session schedule its next update,
    // and that answer tries the bundle again; otherwise the retry would wait for the next session.
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, response] {
        if (alive.expired()) return;
        if (auto backend = Backend()) backend->OnTournamentAssetsLoaded(response);
    };
}

void TournamentsEventController::ApplyResult(const TournamentsResponseData& response) {
    // Stopped before the load, so no timed state change can run while the result waits for its
    // bundle.
    stateController_.TryStopScheduledAction();
    // Both callers have checked that a result is present. It is copied because the action may run
    // after the response is gone.
    const TournamentsResponseTournamentData result = *response.TournamentResult();
    std::shared_ptr<TournamentEvent> tournament = CurrentTournament;
    std::weak_ptr<bool> alive = alive_;
    // The start time is not checked for a result: without a current bundle the load comes first,
    // whatever the dates say.
    OnStateChange(tournament, false, [this, alive, tournament, result] {
        if (alive.expired() || CurrentTournament != tournament) return;
        tournament->UpdateWithResponse_Finished(&result);
        if (tournament->Silent()) {
            FinishEventAndClearFinishData();
            return;
        }
        // Calibration is required in each case, even with the forced flag. A calibrated player
        // without medals, points, a leaderboard visit or that flag gets no popup, and the
        // tournament ends at once.
        const bool show = tournament->IsCalibrated() &&
                          (tournament->HasAchievements() || tournament->HasPoints() ||
                           tournament->Data().VisitedLeaderboards() || tournament->ForceShowFinishPopUp());
        if (!show) {
            FinishEventAndClearFinishData();
            return;
        }
        // The tournament stays current while its popups show; OnFinishPopUpClosed finishes it
        // later.
        if (const auto& ui = controller_.UiController()) ui->ProceedEventFinish(tournament->ForceShowFinishPopUp());
    });
}

void TournamentsEventController::OnEventEndedPopUpShown() {
    if (CurrentTournament && !CurrentTournament->Data().AchievementsApplied()) {
        if (const auto& awards = controller_.AwardsController()) {
            awards->ApplyAchievements(CurrentTournament->Achievements());
            awards->ApplyAchievedAvatars(CurrentTournament->AchievedAvatars());
        }
        CurrentTournament->Data().SetAchievementsApplied(true);
    }
    // Set before the finish data is cleared, so an answer published during that step would be
    // skipped and the popups keep their tournament.
    if (CurrentTournament) CurrentTournament->SetSkipTournamentUpdate(true);
    if (auto backend = Backend()) backend->ClearTournamentFinishData();
}

void TournamentsEventController::OnFinishPopUpClosed(TournamentEvent* tournament) {
    if (!tournament) return;
    // Lifted before the finish, or an answer published by it would still be skipped.
    tournament->SetSkipTournamentUpdate(false);
    FinishEvent();
}

void TournamentsEventController::FinishEvent() {
    // Read before the finish, because a listener called on the way may change the flag.
    const bool bannerWasActive = isBannerActive_;
    if (auto backend = Backend()) backend->FinishCurrentTournament();
    else ClearCurrentTournament();
    // With an active banner the resources stay loaded until UnloadResources is called or the user
    // logs out.
    if (!bannerWasActive) UnloadResources();
}

void TournamentsEventController::FinishEventAndClearFinishData() {
    // Same order as the popup path, where the finish data is cleared on showing and the tournament
    // is finished on closing.
    if (auto backend = Backend()) backend->ClearTournamentFinishData();
    FinishEvent();
}

void TournamentsEventController::UnloadResources() {
    // Cleared before the backend prepares the next tournament, so nothing fetched for that one is
    // wiped.
    resourcesLoader_->ClearAllData();
    if (auto backend = Backend()) backend->PrepareNextTournament();
}

}  // namespace tournaments
