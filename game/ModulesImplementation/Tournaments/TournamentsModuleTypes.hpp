#pragma once

#include <functional>
#include <memory>

#include "modules/tournaments/ITournamentsController.hpp"
#include "modules/tournaments/SubController/ITournamentsEventController.hpp"
#include "modules/tournaments/TournamentsAdapters.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/TournamentsSettings.hpp"

namespace game {

// What the shell uses of the tournaments module: the module's entries and the adapters the app
// implements. Tests of the app stand in for the module through its controller interface.
using ITournamentsAppStateSender = tournaments::ITournamentsAppStateSender;
using ITournamentsUiAdapter = tournaments::ITournamentsUiAdapter;
using TournamentsSoundPlacement = tournaments::TournamentsSoundPlacement;
using ITournamentsSoundsAdapter = tournaments::ITournamentsSoundsAdapter;
using TournamentsSettings = tournaments::TournamentsSettings;
using ITournamentsEventController = tournaments::ITournamentsEventController;
using TournamentsInitializationData = tournaments::TournamentsInitializationData;
using TournamentsController = tournaments::ITournamentsController;

// The tournaments' side of the main menu's popup chain. The module asks for its popup through the
// UI adapter: shown at once while the menu listens (`RequestToShowPopup` set), else held as
// pending for the menu's next walk of the chain.
class TournamentsScreenPopupProvider {
public:
    explicit TournamentsScreenPopupProvider(std::shared_ptr<TournamentsController> controller)
        : _controller(std::move(controller)) {}

    const std::function<void()>& RequestToShowPopup() const noexcept { return _requestToShowPopup; }
    void SetRequestToShowPopup(std::function<void()> action) { _requestToShowPopup = std::move(action); }

    bool IsNeedToShowPopup() const noexcept { return _hasPendingPopUp; }
    bool TryShowPopup() {
        const auto controller = _controller.lock();
        return controller && controller->TryShowPendingPopUp(nullptr);
    }

    void RequestShowPopUp() {
        if (_requestToShowPopup) _requestToShowPopup();
        else _hasPendingPopUp = true;
    }
    void CancelRequestShowPopup() { _hasPendingPopUp = false; }

private:
    std::function<void()> _requestToShowPopup;
    bool _hasPendingPopUp = false;
    // Weak: the module keeps its start data, this provider among it, so a strong hold back on the
    // module would keep both for good. The facade owns the module.
    std::weak_ptr<TournamentsController> _controller;
};

}  // namespace game
