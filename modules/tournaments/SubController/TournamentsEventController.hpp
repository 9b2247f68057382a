#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/ResourceManager/TournamentsResourceLoader.hpp"
#include "modules/tournaments/SubController/ITournamentsEventController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// Turns the session's published answers into the current tournament. Subscribes to the backend's
// answers while a user is logged in and keeps the last one.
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

    bool HasTournament() const noexcept { return CurrentTournament && !CurrentTournament->Silent; }
    bool HasActiveAndVisibleTournament() const override {
        return HasTournament() && CurrentTournament->State == TournamentState::Active;
    }
    bool IsBannerActive() const noexcept { return isBannerActive_; }
    void SetIsBannerActive(bool value) noexcept { isBannerActive_ = value; }
    const std::string& CurrentUser() const noexcept { return _currentUser; }
    // The last published answer, kept until its tournament is made.
    const std::optional<TournamentsResponseData>& LastResponse() const noexcept { return _lastResponse; }
    TournamentsResourceLoader& ResourcesLoader() noexcept { return resourcesLoader_; }

    std::shared_ptr<TournamentEvent> CurrentTournament;

private:
    TournamentsController& controller_;
    TournamentsResourceLoader resourcesLoader_;
    std::string _currentUser;
    std::optional<TournamentsResponseData> _lastResponse;
    bool isBannerActive_ = false;
    std::function<void()> _tournamentUpdatedCallback;
    std::function<void()> _userChangedCallback;
    base::ScopedConnection logIn_, logOut_, response_;
};

}  // namespace tournaments
