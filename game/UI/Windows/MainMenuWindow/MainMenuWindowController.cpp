/*
 * Drives the main menu window: clicks become commands, two counter badges are kept current, and
 * the features' popups get their turn at the end of a frame. OnInit does the one-off work, filling
 * the command table and the popup chain that later calls rely on. OnSubscribe starts the popup
 * walk and OnUnsubscribe stops it if it is still waiting. A command that answers false goes to
 * OnCommandFailed, which reports it and tries the SmthWrongPopUp command. The view and the
 * services may be missing, so their pointers are checked before they are called.
 */
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"

#include <mutex>

#include "engine/ui/LayoutRebuilder.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsData.hpp"
#include "game/UI/TabBar/TabBarHelper.hpp"
#include "game/UI/Windows/PopUps/TournamentsPopUpProvider.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

namespace {

// "Issue with command{0}: {1}. Msg: {2}": the member's name follows the word without a blank.
std::string FailureMessage(MainMenuCommandType commandType, const CommandExecuteError& error) {
    return "Issue with command" + std::string(ToString(commandType)) + ": " +
           std::string(ToString(error.ErrorReason())) + ". Msg: " + error.ErrorMsg();
}

// Folds a command's error code into the two reasons reported from here. Exception and any code
// above 3 become invalid_value, the rest no_data. A value added to the enum is sorted by its
// number alone: 4 would count as invalid_value without a change here.
wrappers::HandledExceptionReason ReasonOf(CommandErrorReason reason) {
    const auto value = static_cast<std::int32_t>(reason);
    return reason == CommandErrorReason::Exception || value > 3 ? wrappers::HandledExceptionReason::invalid_value
                                                                : wrappers::HandledExceptionReason::no_data;
}

}  // namespace

MainMenuWindowController::MainMenuWindowController()
    : _zellZendesk(core::ProjectContext::FindInstance<wrappers::IZellZendesk>()),
      _dcFacade(core::ProjectContext::FindInstance<IDailyChallengeFacade>()),
      _awardsInitializer(core::ProjectContext::FindInstance<IAwardsInitializer>()),
      _soundManager(core::ProjectContext::FindInstance<SoundManager>()),
      _tournamentsFacade(core::ProjectContext::FindInstance<ITournamentsFacade>()),
      _eventsCoreFacade(core::ProjectContext::FindInstance<IEventsCoreFacade>()),
      _analytics(core::ProjectContext::FindInstance<PendraAnalytics>()),
      _bannersProviderController(core::ProjectContext::FindInstance<BannersProviderController>()),
      _saveDataManager(core::ProjectContext::FindInstance<SaveDataManager>()) {
    // The actions are built once and kept as members, so a later subscription hands the buttons
    // the same objects again. They capture a bare this and must not be called after the controller
    // is gone.
    newGame_ = MakeButtonAction([this] { OnNewGameClick(); });
    continueGame_ = MakeButtonAction([this] { OnContinueGameClick(); });
    restartGame_ = MakeButtonAction([this] { OnRestartGameClick(); });
    settings_ = MakeButtonAction([this] { OnSettingsClick(); });
    awards_ = MakeButtonAction([this] { OnAwardsClick(); });
    // The shared pointer doubles as the key of the subscription: Unsubscribe gets the same pointer
    // that Subscribe got, since two std::function objects cannot be compared with each other.
    awardsCountChanged_ = std::make_shared<std::function<void()>>([this] { AwardsManagerOnUnwatchedCountChanged(); });
}

MainMenuWindowController::~MainMenuWindowController() {
    // A walk still waiting must not wake up into a controller that is gone.
    if (_popupShowRoutine)
        if (auto* host = core::RoutineManager::Instance()) host->StopCor(_popupShowRoutine);
    // Repeated here for a controller destroyed without OnUnsubscribe; the callback captures this
    // and would otherwise outlive it.
    if (_awardsInitializer) _awardsInitializer->Unsubscribe(awardsCountChanged_);
}

ui::IWindowController* MainMenuWindowController::OpenWindow(ui::IWindowsManager& manager) {
    // Comes before Open, so that the predicate is already in place for this very opening.
    RegisterReportedScreens();
    return manager.Open<MainMenuWindowController>(false);
}

void MainMenuWindowController::RegisterReportedScreens() {
    static std::once_flag once;
    // Both OpenWindow and the window template's Register come through here; the flag hands the
    // predicate over once, whichever runs first. The dynamic_cast also accepts classes derived
    // from this controller.
    std::call_once(once, [] {
        ScreenAnalytics::RegisterReportedKind([](const ui::IWindowController& window) {
            return dynamic_cast<const MainMenuWindowController*>(&window) != nullptr;
        });
    });
}

engine::RectTransform* MainMenuWindowController::ActionSheetAnchorObject() const {
    // The result is null while there is no view, so a caller has to check it.
    MainMenuWindowView* view = View();
    return view ? view->_startButtonRect.Get() : nullptr;
}

// ---- commands ----

void MainMenuWindowController::ExecuteCommand(MainMenuCommandType commandType) {
    CommandError error;
    if (_commandsProvider.Execute(commandType, error)) return;
    OnCommandFailed(commandType, error);
}

// The template's body is in this source file, so it can be instantiated implicitly only here;
// StartGame does so with StartGameCommandData.
template <class T>
void MainMenuWindowController::ExecuteCommand(MainMenuCommandType commandType, const T& data) {
    CommandError error;
    if (_commandsProvider.Execute(commandType, data, error)) return;
    OnCommandFailed(commandType, error);
}

// Reports the failed command first, then offers the player the fallback popup. The popup's command
// goes straight to the provider and not through ExecuteCommand: if it fails too, that is reported
// and the chain ends, where ExecuteCommand would come back here without end.
void MainMenuWindowController::OnCommandFailed(MainMenuCommandType commandType, const CommandError& error) {
    ReportFailure(commandType, error);
    CommandError fallbackError;
    if (_commandsProvider.Execute(MainMenuCommandType::SmthWrongPopUp, fallbackError)) return;
    ReportFailure(MainMenuCommandType::SmthWrongPopUp, fallbackError);
}

void MainMenuWindowController::ReportFailure(MainMenuCommandType commandType, const CommandError& error) {
    // A command that answered false without saying why still counts as missing data.
    const CommandExecuteError reported = error ? *error : CommandExecuteError(CommandErrorReason::NoData, "");
    wrappers::QuorvantaAnalytics::GameHandledException("main_menu",
                                                       wrappers::ToString(ReasonOf(reported.ErrorReason())),
                                                       std::nullopt, FailureMessage(commandType, reported));
}

// The one way into a match from this menu. tryContinue is true only for the continue button; a new
// game and a confirmed restart pass false. The click sound is played here, so the new game and
// continue handlers don't play it themselves.
void MainMenuWindowController::StartGame(bool tryContinue) {
    PlayClick();
    ExecuteCommand(MainMenuCommandType::StartGame, StartGameCommandData(GameMode::Default, tryContinue));
}

void MainMenuWindowController::PlayClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
}

// ---- controls ----

void MainMenuWindowController::OnNewGameClick() {
    if (_analytics) _analytics->Screen.SendScreenAction(ScreenId(), "new_game");
    StartGame(false);
}

void MainMenuWindowController::OnContinueGameClick() {
    if (_analytics) _analytics->Screen.SendScreenAction(ScreenId(), "continue_game");
    StartGame(true);
}

void MainMenuWindowController::OnRestartGameClick() {
    if (_analytics) _analytics->Screen.SendScreenAction(ScreenId(), "restart_game");
    // Nothing is started yet: the match begins in OnAreYouSureAccepted, once the player has
    // confirmed.
    PlayClick();
    (void)_commonPopups.OpenAreYouSurePopup([this] { OnAreYouSureAccepted(); }, [this] { OnAreYouSureDeclined(); });
}

void MainMenuWindowController::OnAreYouSureAccepted() {
    PlayClick();
    if (_analytics) _analytics->Screen.SendScreenAction("are_you_sure_popup", "restart_game");
    // Back comes before StartGame, so the popup is asked to close before the start command opens
    // anything.
    if (Manager()) Manager()->Back(nullptr);
    StartGame(false);
}

void MainMenuWindowController::OnAreYouSureDeclined() {
    PlayClick();
    if (_analytics) _analytics->Screen.SendScreenAction("are_you_sure_popup", "cancel");
    if (Manager()) Manager()->Back(nullptr);
}

void MainMenuWindowController::OnSettingsClick() {
    PlayClick();
    ExecuteCommand(MainMenuCommandType::Settings);
}

void MainMenuWindowController::OnAwardsClick() {
    PlayClick();
    ExecuteCommand(MainMenuCommandType::Awards);
}

void MainMenuWindowController::OnTabBarClick(uielements::TabBarButtonType type) {
    // Only the daily challenge button leads away from the menu; the others, Main included, are
    // ignored here.
    if (type != uielements::TabBarButtonType::DailyChallenge) return;
    PlayClick();
    if (_dcFacade) _dcFacade->OpenCalendar(ShowCalendarPlacement::start_screen);
}

void MainMenuWindowController::OnTabBarPlaySound() { PlayClick(); }

void MainMenuWindowController::OnBackClick() { core::ApplicationUtils::GoToBackground(); }

// ---- counters ----

void MainMenuWindowController::ZendeskUnreadMessageUpdate(std::int32_t count) {
    if (MainMenuWindowView* view = View())
        if (auto* badge = view->_zendeskCounterBadge.Get()) badge->SetCount(count);
}

void MainMenuWindowController::ZendeskUnreadMessageUpdate() {
    // Reads the count instead of being given one: it serves the moments that bring no number, such
    // as Zendesk closing or the menu being shown. Without the service the badge gets 0.
    ZendeskUnreadMessageUpdate(_zellZendesk ? _zellZendesk->MessagesCount() : 0);
}

// Runs both as the awards callback and directly from OnShow. It takes no number but asks for the
// current total, so a repeated or late call still sets the right count.
void MainMenuWindowController::AwardsManagerOnUnwatchedCountChanged() {
    MainMenuWindowView* view = View();
    auto* badge = view ? view->_awardsCounterBadge.Get() : nullptr;
    if (badge && _awardsInitializer) badge->SetCount(_awardsInitializer->GetTotalUnwatched());
}

// ---- lifecycle ----

void MainMenuWindowController::BuildPopupChain() {
    // The order of the push_back calls is the order of the chain: daily challenge, tournaments,
    // events. A feature that is missing or offers nothing is left out, so the list may be empty.
    std::vector<std::shared_ptr<IPopUpProvider>> providers;
    std::shared_ptr<IPopUpProvider> provider;
    if (_dcFacade && _dcFacade->TryCreatePopUpProvider(provider) && provider) providers.push_back(provider);
    if (_tournamentsFacade)
        if (auto tournaments = _tournamentsFacade->PopUpProvider())
            providers.push_back(std::make_shared<TournamentsPopUpProvider>(std::move(tournaments)));
    // The variable is used for two features. Without the reset, an events call that answered true
    // but set nothing would add the daily challenge's provider a second time.
    provider.reset();
    if (_eventsCoreFacade && _eventsCoreFacade->TryCreatePopUpProvider(provider, nullptr) && provider)
        providers.push_back(provider);
    _popUpsProvidersController = std::make_unique<PopUpsProvidersController>(std::move(providers));
}

void MainMenuWindowController::OnInit() {
    MainMenuWindowView* view = View();
    if (view) {
        // Lays out the safe area at once instead of waiting for a later layout pass, so the sizes
        // inside it are settled before the banners' host is given its provider.
        if (auto* safeArea = view->SafeArea())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(safeArea->transform()));
        if (auto* banners = view->BannersController()) banners->CreateBanners(_bannersProviderController);
    }
    BuildPopupChain();
    ui::IWindowsManager* manager = Manager();
    // The table must be filled before the first click can reach ExecuteCommand. SmthWrongPopUp has
    // to be in it as well, because OnCommandFailed relies on it.
    _commandsProvider.AddCommand(MainMenuCommandType::Awards, std::make_shared<OpenAwardsCommand>(manager));
    _commandsProvider.AddCommand(MainMenuCommandType::Settings, std::make_shared<OpenSettingsCommand>(manager));
    _commandsProvider.AddCommand(MainMenuCommandType::SmthWrongPopUp,
                                 std::make_shared<OpenSmthWrongPopUpCommand>(manager));
    _commandsProvider.AddCommand(MainMenuCommandType::SelectDifficulty, std::make_shared<OpenActionSheetCommand>());
    _commandsProvider.AddCommand(MainMenuCommandType::StartGame, std::make_shared<StartGameCommand>());
    if (_zellZendesk) {
        // These two connections last from OnInit to OnUnload, not just while the menu is
        // subscribed, so the badge also follows new messages while another window covers the menu.
        countConnection_ = _zellZendesk->UpdateMessagesCount.Connect(
            [this](std::int32_t count) { ZendeskUnreadMessageUpdate(count); });
        closedConnection_ = _zellZendesk->ZendeskClosed.Connect([this] { ZendeskUnreadMessageUpdate(); });
    }
}

void MainMenuWindowController::OnSubscribe() {
    // Back is taken over only while the menu is subscribed; OnUnsubscribe clears the handler
    // again.
    if (Manager()) Manager()->SetOnEscape([this] { OnBackClick(); });
    if (MainMenuWindowView* view = View()) {
        if (auto* button = view->_newGameButton.Get()) button->Subscribe(newGame_);
        if (auto* button = view->_continueGameButtons.Get()) button->Subscribe(continueGame_);
        if (auto* button = view->_restartGameButton.Get()) button->Subscribe(restartGame_);
        if (auto* button = view->_settingsButton.Get()) button->Subscribe(settings_);
        if (auto* button = view->_awardsButton.Get()) button->Subscribe(awards_);
        if (auto* bar = view->TabBar())
            bar->Subscribe([this](uielements::TabBarButtonType type) { OnTabBarClick(type); },
                           [this] { OnTabBarPlaySound(); });
        if (auto* banners = view->BannersController()) banners->Subscribe();
    }
    if (_awardsInitializer) _awardsInitializer->Subscribe(awardsCountChanged_);
    // The badge first shows the count already known; the request after it asks for a fresh one,
    // which arrives through UpdateMessagesCount.
    ZendeskUnreadMessageUpdate();
    if (_zellZendesk) _zellZendesk->RequestUnreadMessagesCount();
    // The handle is kept so that OnUnsubscribe or the destructor can stop a walk that hasn't
    // reached the end of its frame.
    if (auto* host = core::RoutineManager::Instance()) _popupShowRoutine = host->StartCor(ShowPopups());
}

engine::Routine MainMenuWindowController::ShowPopups() {
    // The wait gives other code the rest of the frame to open a window over the menu; the check of
    // IsSubscribed below then sees it.
    co_await engine::EndOfFrame();
    // Cleared first: a popup shown now unsubscribes the menu, which must not stop this very walk.
    _popupShowRoutine = {};
    // A popup that covered the menu within the frame has unsubscribed it: the walk waits for the
    // menu's next subscription.
    if (IsSubscribed() && _popUpsProvidersController && !_popUpsProvidersController->TryShowPopUp())
        _popUpsProvidersController->Subscribe();
}

void MainMenuWindowController::OnUnsubscribe() {
    if (Manager()) Manager()->SetOnEscape(nullptr);
    if (_awardsInitializer) _awardsInitializer->Unsubscribe(awardsCountChanged_);
    if (_popUpsProvidersController) _popUpsProvidersController->Unsubscribe();
    // The handle is already empty when the walk itself opened the popup that led here, so only a
    // walk still waiting is stopped.
    if (_popupShowRoutine) {
        if (auto* host = core::RoutineManager::Instance()) host->StopCor(_popupShowRoutine);
        _popupShowRoutine = {};
    }
}

void MainMenuWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    MainMenuWindowView* view = View();
    if (view) {
        TabBarHelper::ShowLogicTabBar(view->TabBar(), uielements::TabBarButtonType::Main, view->_tabBarSafeArea.Get());
        // Without the awards service the button is hidden, just as when the feature is off.
        const bool awardsOn = _awardsInitializer && _awardsInitializer->IsAwardsFeatureEnabled();
        if (auto* button = view->_awardsButton.Get()) {
            button->gameObject()->SetActive(awardsOn);
            if (awardsOn) AwardsManagerOnUnwatchedCountChanged();
        }
    }
    ZendeskUnreadMessageUpdate();
    // Two paths lead to the banners. On the first animated showing they wait for the window's
    // animation and come in animated, before the caller's onComplete runs. In the other cases they
    // appear without animation, right after the base call.
    if (playAnimation && !MainMenuWindowView::WasShownBefore()) {
        AbstractWindowController::OnShow(true, [this, onComplete = std::move(onComplete)] {
            ShowBanners(true);
            if (onComplete) onComplete();
        });
        // The return is needed: onComplete has been moved into the lambda, and the call below
        // would pass on an emptied one and show the window twice.
        return;
    }
    AbstractWindowController::OnShow(playAnimation, std::move(onComplete));
    ShowBanners(false);
}

void MainMenuWindowController::ShowBanners(bool withAnimation) {
    MainMenuWindowView* view = View();
    auto* banners = view ? view->BannersController() : nullptr;
    if (!banners) return;
    banners->StartProcessing(withAnimation);
    banners->ShowBanners(withAnimation);
}

void MainMenuWindowController::OnHide(bool playAnimation, ui::Action onComplete) {
    // The banners go without animation even when the window itself is hidden with one.
    if (MainMenuWindowView* view = View())
        if (auto* banners = view->BannersController()) banners->HideBanners(false);
    AbstractWindowController::OnHide(playAnimation, std::move(onComplete));
}

void MainMenuWindowController::OnUnload() {
    // Both lambdas capture this, so they are cut off here and no count reaches an unloaded menu.
    countConnection_.Disconnect();
    closedConnection_.Disconnect();
    // Counterpart of TryCreatePopUpProvider in BuildPopupChain, which runs again with the next
    // OnInit.
    if (_dcFacade) _dcFacade->ResetPopUpProvider();
}

}  // namespace game
