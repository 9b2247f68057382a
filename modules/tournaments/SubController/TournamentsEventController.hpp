#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Routine.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/ResourceManager/TournamentsResourceLoader.hpp"
#include "modules/tournaments/SubController/ITournamentsEventController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// The timer of the current tournament's next state change: one second past its start, then one
// second past its end, in real time.
class EventStateController {
public:
    ~EventStateController();
    void TryScheduleStateChange(const TournamentEvent& tournament, std::int64_t now, std::function<void()> action);
    void TryStopScheduledAction();
    bool IsScheduled() const noexcept { return stateRoutine_.IsRunning(); }
    // Seconds until the action runs, or none.
    static std::optional<std::int64_t> DelayOf(const TournamentEvent& tournament, std::int64_t now);

private:
    engine::RoutineHandle stateRoutine_;
};

// Turns the session's published answers into the current tournament: downloads and loads its
// bundle first, keeps the state timer and runs the end of a tournament.
class TournamentsEventController : public ITournamentsEventController {
public:
    TournamentsEventController(TournamentsController& controller, const TournamentsInitializationData& data);
    ~TournamentsEventController() override;
    TournamentsEventController(const TournamentsEventController&) = delete;
    TournamentsEventController& operator=(const TournamentsEventController&) = delete;

    // The root's relays; subscribes to the backend's log-in and log-out.
    void Initialize(std::function<void()> tournamentUpdateCallback, std::function<void()> userChangeCallback);
    void OnResponseUpdated(const TournamentsResponseData& response);
    void SubscribeBackend(bool subscribe);
    void FinishEvent();
    void FinishEventAndClearFinishData();
    void UnloadResources();
    // The first finish popup shows: the medals are claimed once and the result leaves the saved
    // answer.
    void OnEventEndedPopUpShown();
    void OnFinishPopUpClosed(TournamentEvent* tournament);
    void OnAwardPopUpClosed(TournamentEvent* tournament) { OnFinishPopUpClosed(tournament); }
    void OnNextTimePopUpClosed(TournamentEvent* tournament) { OnFinishPopUpClosed(tournament); }

    bool HasTournament() const noexcept { return CurrentTournament && !CurrentTournament->Silent(); }
    bool HasActiveAndVisibleTournament() const override {
        return HasTournament() && CurrentTournament->State() == TournamentState::Active;
    }
    bool IsBannerActive() const noexcept { return isBannerActive_; }
    void SetIsBannerActive(bool value) noexcept { isBannerActive_ = value; }
    const std::string& CurrentUser() const noexcept { return _currentUser; }
    // The last published answer waiting for its tournament's bundle.
    const std::optional<TournamentsResponseData>& LastResponse() const noexcept { return _lastResponse; }
    TournamentsResourceLoader& ResourcesLoader() noexcept { return *resourcesLoader_; }
    EventStateController& StateController() noexcept { return stateController_; }

    std::shared_ptr<TournamentEvent> CurrentTournament;

private:
    void ClearCurrentTournament();
    void UpdateCurrentTournament(const TournamentsResponseData& response);
    void ApplyResult(const TournamentsResponseData& response);
    // Runs `action` once the bundle is loaded (at once when it is, or when the tournament has not
    // started and `checkStartTime` holds).
    void OnStateChange(const std::shared_ptr<TournamentEvent>& tournament, bool checkStartTime,
                       std::function<void()> action, std::function<void()> onLoadFailed = {});
    void CreateTournament(const std::string& resourceId);
    std::function<void()> RetryWithNextUpdate(const TournamentsResponseData& response);
    std::int64_t Now() const;
    std::shared_ptr<class TournamentsBackendController> Backend() const;

    TournamentsController& controller_;
    std::unique_ptr<TournamentsResourceLoader> resourcesLoader_;
    EventStateController stateController_;
    std::string _currentUser;
    std::optional<TournamentsResponseData> _lastResponse;
    bool isBannerActive_ = false;
    // The last bundle did not load: the next answer downloads it again.
    bool redownload_ = false;
    std::function<void()> _tournamentUpdatedCallback;
    std::function<void()> _userChangedCallback;
    base::ScopedConnection logIn_, logOut_, response_, timestamp_, level_, updated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tournaments
