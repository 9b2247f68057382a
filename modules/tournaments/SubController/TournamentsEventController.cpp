#include "modules/tournaments/SubController/TournamentsEventController.hpp"

#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"

namespace tournaments {

TournamentsEventController::TournamentsEventController(TournamentsController& controller,
                                                       const TournamentsInitializationData& data)
    : controller_(controller), resourcesLoader_(controller) {
    (void)data;
}

TournamentsEventController::~TournamentsEventController() = default;

void TournamentsEventController::Initialize(std::function<void()> tournamentUpdateCallback,
                                            std::function<void()> userChangeCallback) {
    _tournamentUpdatedCallback = std::move(tournamentUpdateCallback);
    _userChangedCallback = std::move(userChangeCallback);
    auto backend = controller_.BackendController();
    if (!backend) return;
    logIn_ = backend->OnUserLogIn.Connect([this](const std::string& token) {
        _currentUser = token;
        SubscribeBackend(true);
    });
    logOut_ = backend->OnUserLogOut.Connect([this] {
        SubscribeBackend(false);
        _currentUser.clear();
        _lastResponse.reset();
        if (CurrentTournament) {
            CurrentTournament.reset();
            if (_tournamentUpdatedCallback) _tournamentUpdatedCallback();
        }
        if (_userChangedCallback) _userChangedCallback();
    });
}

void TournamentsEventController::SubscribeBackend(bool subscribe) {
    response_.Disconnect();
    auto backend = controller_.BackendController();
    if (!subscribe || !backend) return;
    response_ = backend->OnResponseUpdated.Connect(
        [this](const TournamentsResponseData& response) { OnResponseUpdated(response); });
}

void TournamentsEventController::OnResponseUpdated(const TournamentsResponseData& response) {
    _lastResponse = response;
    // No tournament resources to load yet: the answer counts as applied at once, so the session
    // schedules its next update (and asks afresh for a saved, not fresh, answer).
    if (auto backend = controller_.BackendController()) backend->OnTournamentAssetsLoaded(response);
}

}  // namespace tournaments
