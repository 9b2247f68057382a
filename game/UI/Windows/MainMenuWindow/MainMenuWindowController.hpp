#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/CommandsProvider/CommandTypes.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "game/UI/Windows/PopUps/CommonPopups.hpp"
#include "game/UI/Windows/PopUps/PopUpsProvidersController.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"

namespace wrappers {
class IZellZendesk;
}

namespace game {

class IDailyChallengeFacade;
class IAwardsInitializer;
class ITournamentsFacade;
class IEventsCoreFacade;
class SoundManager;
class PendraAnalytics;
class SaveDataManager;

// The menu scene's first window, "main_screen": starts, continues or restarts a match, opens
// settings and awards, carries the tab bar and the features' banners, and lets the features
// show their popups once it is on top. Back sends the app to the background.
class MainMenuWindowController : public ui::AbstractWindowController<MainMenuWindowView> {
public:
    static constexpr const char* Id = "main_screen";

    // The services are taken from the project context; a missing one is skipped where it is used.
    MainMenuWindowController();
    ~MainMenuWindowController() override;

    std::string ScreenId() const override { return Id; }

    // Opens the menu as the page under everything else, as the menu scene does.
    static ui::IWindowController* OpenWindow(ui::IWindowsManager& manager);
    // The menu is one of the screens whose openings are reported (once per process).
    static void RegisterReportedScreens();

    // The start button's rect, where a difficulty sheet would anchor.
    engine::RectTransform* ActionSheetAnchorObject() const;

    // The controls' handlers.
    void OnNewGameClick();
    void OnContinueGameClick();
    void OnRestartGameClick();
    void OnAreYouSureAccepted();
    void OnAreYouSureDeclined();
    void OnSettingsClick();
    void OnAwardsClick();
    void OnTabBarClick(uielements::TabBarButtonType type);
    void OnTabBarPlaySound();
    void OnBackClick();

    void ZendeskUnreadMessageUpdate(std::int32_t count);
    void ZendeskUnreadMessageUpdate();
    void AwardsManagerOnUnwatchedCountChanged();

    // Whether the popup walk of this subscription is still waiting for its frame's end.
    bool IsPopupShowPending() const noexcept { return static_cast<bool>(_popupShowRoutine); }

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnHide(bool playAnimation, ui::Action onComplete) override;
    void OnUnload() override;

private:
    void ExecuteCommand(MainMenuCommandType commandType);
    template <class T>
    void ExecuteCommand(MainMenuCommandType commandType, const T& data);
    void ReportFailure(MainMenuCommandType commandType, const CommandError& error);
    void OnCommandFailed(MainMenuCommandType commandType, const CommandError& error);
    void StartGame(bool tryContinue);
    void ShowBanners(bool withAnimation);
    void PlayClick();
    engine::Routine ShowPopups();
    void BuildPopupChain();

    std::shared_ptr<wrappers::IZellZendesk> _zellZendesk;
    std::shared_ptr<IDailyChallengeFacade> _dcFacade;
    std::shared_ptr<IAwardsInitializer> _awardsInitializer;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<ITournamentsFacade> _tournamentsFacade;
    std::shared_ptr<IEventsCoreFacade> _eventsCoreFacade;
    std::shared_ptr<PendraAnalytics> _analytics;
    CommonPopups _commonPopups;
    std::shared_ptr<BannersProviderController> _bannersProviderController;
    std::shared_ptr<SaveDataManager> _saveDataManager;

    std::unique_ptr<PopUpsProvidersController> _popUpsProvidersController;
    CommandsProvider<MainMenuCommandType> _commandsProvider;
    engine::RoutineHandle _popupShowRoutine;

    ButtonAction newGame_, continueGame_, restartGame_, settings_, awards_;
    std::shared_ptr<std::function<void()>> awardsCountChanged_;
    base::ScopedConnection countConnection_;
    base::ScopedConnection closedConnection_;
};

}  // namespace game
