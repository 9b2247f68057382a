#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace ui {
class IWindowsManager;
class IWindowTransition;
class UiSceneSettings;
class ModalWindowTransition;
class ZellTransition;
}  // namespace ui

namespace tournaments {

class TournamentsController;
class TournamentEvent;
struct TournamentsAvatarInfo;
struct TournamentsLoadedBundle;

enum class PopUpType : std::int32_t {
    CalibrationPassed = 0,
    EventEnded = 1,
    NoEvent = 2,
    NoInternet = 3,
    LeaderboardUpdateFail = 4,
    SmthWrong = 5,
};

// Decides which tournaments screen or popup opens when, and keeps the module's UI record and the
// one popup waiting for the main menu. The popups themselves are handlers registered per type.
class TournamentsUiController {
public:
    // Shows the popup for the tournament (with its close action) and says whether it did.
    using PopUpHandler = std::function<bool(TournamentEvent& tournament, std::function<void()> onClosed)>;

    TournamentsUiController(TournamentsController& controller, const TournamentsInitializationData& data);
    ~TournamentsUiController();
    TournamentsUiController(const TournamentsUiController&) = delete;
    TournamentsUiController& operator=(const TournamentsUiController&) = delete;

    void SetPopUpHandler(PopUpType type, PopUpHandler handler) { _popUpTypeHandlers[type] = std::move(handler); }

    // The main menu asks for the waiting popup: false when none waits, no tournament UI can
    // show or there is no window manager.
    bool TryShowPendingPopUp(std::function<void()> onClosed);
    // Keeps the type for the main menu (a later request replaces it) and tells the app.
    void RequestShowPopUp(PopUpType type);
    // The end of a tournament: played by an open leaderboards screen, shown now when forced and a
    // window manager exists, else waits for the main menu.
    void ProceedEventFinish(bool isForceShow);
    void ShowFinishPopUp();
    bool ShowPopUp_Internal(PopUpType type, std::function<void()> onClosed);
    // A tournament exists, is visible and its bundle is loaded.
    bool CanShowUi() const;

    bool IsShowPopUpRequested() const noexcept { return _isShowPopUpRequested; }
    PopUpType RequestedPopUpType() const noexcept { return _requestedPopUpType; }

    // The current tournament's screen: calibration, leaderboards or the loading screen while
    // Active; the finish popups or the loading screen once Finished; nothing while Pending.
    // `callback` (may be empty) hears the tournament's name just before a screen opens.
    bool OpenCurrentTournamentInfoScreen(std::function<void(const std::string&)> callback, const std::string& from,
                                         bool sendRequest, ui::IWindowTransition* transition = nullptr);
    // The main-menu banner and the win-screen widget.
    void OnBannerClicked();
    void OnWidgetClicked();
    void OpenLeaderboardWithClientTransition(ui::IWindowTransition* transition);
    // The leaderboards screen, full or modal, is open.
    bool IsLeaderboardsScreenOpened();
    // A calibration or leaderboards screen is open (no second one opens meanwhile); their views
    // clear it when they hide.
    bool IsOnTournamentsScreen() const noexcept { return _isOnTournamentsScreen; }
    void SetOnTournamentsScreen() noexcept { _isOnTournamentsScreen = true; }
    void CloseTournamentsScreen() noexcept { _isOnTournamentsScreen = false; }

    // Marks the tutorial shown and opens it with the bundle's pages over the top window.
    void ShowTutorialPopUp();
    bool CanShowPromotionPopup(LeaderboardType type) const;
    void ShowPromotionPopup(LeaderboardType type, const TournamentsAvatarInfo& avatarInfo,
                            std::function<void()> onCloseClicked);
    bool IsShowingPromotionPopup();

    // The banner's template name for the current bundle, or none while no tournament UI can show.
    std::optional<std::string> GetBannerTemplate();

    // Only on devices that rotate (`EnabledAutorotation`): hold the current orientation, then let
    // it turn again.
    void DisableAutorotation();
    void EnableAutorotation();

    // The app's window manager with the current bundle's windows added; null between scenes.
    ui::IWindowsManager* WindowsManager();

    // The first main-menu banner display, kept in the UI record.
    void OnBannerShown();
    bool IsBannerShown() { return _uiDataWrapper->Data().IsBannerShown; }
    bool IsTutorialPopUpShown() { return _uiDataWrapper->Data().IsTutorialShown; }

    base::Event<> OnBannerHasBeenShown;

private:
    void ActivePath(TournamentEvent& tournament, const std::function<void(const std::string&)>& callback,
                    const std::string& from, bool sendRequest, ui::IWindowTransition* transition);
    void FinishedPath(TournamentEvent& tournament, const std::string& from);
    void OpenCalibrationScreen(TournamentEvent& tournament, const std::string& from, ui::IWindowTransition* transition);
    void OpenLeaderboardsScreen(TournamentEvent& tournament, const std::string& from, bool sendRequest, bool isModal,
                                ui::IWindowTransition* transition);
    void OpenLoadingScreen(const std::string& from);
    std::string TopScreenId();
    static bool HasInternet();

    struct LoadingWait;

    TournamentsController* _controller;
    std::shared_ptr<ITournamentsUiAdapter> _uiAdapter;
    std::shared_ptr<ITournamentsSoundsAdapter> _soundsAdapter;
    bool enabledAutorotation_ = false;
    bool isNeedRoundBanner_ = false;
    std::optional<std::string> bannerType_;
    std::shared_ptr<TournamentsUiDataWrapper> _uiDataWrapper;
    std::map<PopUpType, PopUpHandler> _popUpTypeHandlers;
    bool _isShowPopUpRequested = false;
    PopUpType _requestedPopUpType = PopUpType::CalibrationPassed;
    bool _isOnTournamentsScreen = false;
    std::shared_ptr<LoadingWait> loading_;
    // The current bundle's windows for the window manager, and those of earlier bundles (a
    // manager of another scene may still hold them).
    std::shared_ptr<const TournamentsLoadedBundle> scenesBundle_;
    std::shared_ptr<ui::UiSceneSettings> bundleScenes_;
    std::vector<std::shared_ptr<ui::UiSceneSettings>> retiredScenes_;
    std::shared_ptr<ui::ModalWindowTransition> modalTransition_;
    std::shared_ptr<ui::ZellTransition> slideTransition_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tournaments
