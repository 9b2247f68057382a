#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/Event.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;
class TournamentEvent;

enum class PopUpType : std::int32_t {
    CalibrationPassed = 0,
    EventEnded = 1,
    NoEvent = 2,
    NoInternet = 3,
    LeaderboardUpdateFail = 4,
    SmthWrong = 5,
};

// Decides which tournaments popup opens when, and keeps the module's UI record and the one popup
// waiting for the main menu. The popups themselves are handlers registered per type.
class TournamentsUiController {
public:
    // Shows the popup for the tournament (with its close action) and says whether it did.
    using PopUpHandler = std::function<bool(TournamentEvent& tournament, std::function<void()> onClosed)>;

    TournamentsUiController(TournamentsController& controller, const TournamentsInitializationData& data);

    void SetPopUpHandler(PopUpType type, PopUpHandler handler) { _popUpTypeHandlers[type] = std::move(handler); }

    // The main menu asks for the waiting popup: false when none waits, no tournament UI can
    // show or there is no window manager.
    bool TryShowPendingPopUp(std::function<void()> onClosed);
    // Keeps the type for the main menu (a later request replaces it) and tells the app.
    void RequestShowPopUp(PopUpType type);
    // The end of a tournament: shown now when forced and a window manager exists, else waits for
    // the main menu.
    void ProceedEventFinish(bool isForceShow);
    void ShowFinishPopUp();
    bool ShowPopUp_Internal(PopUpType type, std::function<void()> onClosed);
    // A tournament exists, is visible and its bundle is loaded.
    bool CanShowUi() const;

    bool IsShowPopUpRequested() const noexcept { return _isShowPopUpRequested; }
    PopUpType RequestedPopUpType() const noexcept { return _requestedPopUpType; }

    // The first main-menu banner display, kept in the UI record.
    void OnBannerShown();
    bool IsBannerShown() { return _uiDataWrapper->Data().IsBannerShown; }
    bool IsTutorialPopUpShown() { return _uiDataWrapper->Data().IsTutorialShown; }

    // Marks the tutorial shown and opens it with the bundle's pages over the top window.
    void ShowTutorialPopUp();
    // A calibration or leaderboards screen is open; their views clear it when they hide.
    bool IsOnTournamentsScreen() const noexcept { return _isOnTournamentsScreen; }
    void SetOnTournamentsScreen() noexcept { _isOnTournamentsScreen = true; }
    void CloseTournamentsScreen() noexcept { _isOnTournamentsScreen = false; }

    base::Event<> OnBannerHasBeenShown;

private:
    TournamentsController* _controller;
    std::shared_ptr<ITournamentsUiAdapter> _uiAdapter;
    std::shared_ptr<TournamentsUiDataWrapper> _uiDataWrapper;
    std::map<PopUpType, PopUpHandler> _popUpTypeHandlers;
    bool _isShowPopUpRequested = false;
    bool _isOnTournamentsScreen = false;
    PopUpType _requestedPopUpType = PopUpType::CalibrationPassed;
};

}  // namespace tournaments
