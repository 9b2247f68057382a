/*
 * Turns a request to play into a running game and handles what follows the match. The controller
 * keeps one strategy for the current mode, built by that mode's provider. The strategy picks a
 * level and a saved entry, counts the attempt, lets an interstitial run and then loads the game
 * scene. A match reports its completion through a weak handler to the controller, which forwards
 * it to the strategy to update progress and clear the saved slot. A mode's provider must be
 * registered before that mode is requested. Analytics, the rating prompt and tournaments may be
 * absent and are tested before use.
 */
#include "game/GameMode/BaseGameModeStrategy.hpp"

#include "game/Game/Constants.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenUtils.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

BaseGameModeStrategy::BaseGameModeStrategy(GameModeServices services, GameModeController& gameModeController)
    : _services(std::move(services)), _gameModeController(&gameModeController) {
    // Tests the member because the parameter has already been moved from. The protected
    // SaveDataManager() accessor dereferences this pointer without a check, so a strategy must not
    // exist without it.
    if (!_services.SaveDataManager) throw base::ArgumentNullException("SaveDataManager");
}

const std::map<WinScreenButton, std::string>& BaseGameModeStrategy::WinScreenButtons() {
    // Built on the first call and shared by every strategy afterwards, so the returned reference
    // stays valid after a strategy is destroyed.
    static const std::map<WinScreenButton, std::string> buttons{{WinScreenButton::Button1WithLevelNumber, ""},
                                                                {WinScreenButton::Button3WithoutBackground, ""}};
    return buttons;
}

void BaseGameModeStrategy::StartGame(game::LevelData levelData, GameInstanceEntryData entryData,
                                     const std::string& interstitialPlacement, const std::string& gameStartPlacement) {
    // Level and entry are stored before the ad command runs, since that command may complete at
    // once and load the scene.
    _levelData = std::move(levelData);
    _entryData = std::move(entryData);

    GameProgressAnalyticsDataManager& progress = SaveDataManager().ProgressAnalytics();
    // The counter goes up before the ads manager reads it, so the manager gets the number of the
    // attempt now starting: with 4 stored, it is told 5.
    progress.SetTotalLevelAttempts(progress.TotalLevelAttempts() + 1);
    if (_services.AdsManager) _services.AdsManager->SetLevelAttempt(static_cast<int>(progress.TotalLevelAttempts()));
    progress.Save(false);

    // The key and the continued flag are copied into the callback, so a late ad close still
    // reports the game this call started, even if the members have changed by then. The callback
    // also holds a plain this pointer, so the strategy has to be alive when it runs.
    const LevelKey key = _levelData->LevelKey;
    const bool continued = _entryData.HasEntryData;
    auto onShown = [this, key, continued, gameStartPlacement] {
        if (_services.Analytics) {
            if (continued) _services.Analytics->SendContinue(gameStartPlacement, key);
            else _services.Analytics->SendStart(gameStartPlacement, key);
        }
        // Comes after the analytics event, so the start is reported before the scene changes.
        if (_services.Scenes) _services.Scenes->LoadScene(ProjectScenes::Game);
    };
    // The command completes at once when no ad shows, or when the ad closes.
    _interstitial = ShowInterstitialCommand::ShowInterstitial(_services.AdsManager, _services.Progress,
                                                              interstitialPlacement, onShown);
}

std::shared_ptr<BaseGameInstanceSaver> BaseGameModeStrategy::CreateGameInstanceSaver() {
    // The saver shares ownership of the save manager, so it can outlive this strategy.
    return std::make_shared<DefaultGameInstanceSaver>(_services.SaveDataManager);
}

void BaseGameModeStrategy::OnLevelStarted() {
    if (auto events = EventsCoreSender()) events->AnyLevelStarted(std::nullopt, GameMode(), 0);
}

void BaseGameModeStrategy::OnLevelCompleted() {
    // The completion is counted for the level in the match's own setup, while the live event below
    // uses the level stored by StartGame. Each step is skipped if its source is absent.
    if (_gameInstance)
        SaveDataManager().LevelsProgress().IncrementLevelCompletionsCount(_gameInstance->Setup().LevelData.LevelKey);
    if (auto events = EventsCoreSender(); events && _levelData)
        events->AnyLevelCompleted(_levelData->LevelKey.IdInStorage, GameMode(), 0);
    if (_services.RateUs) _services.RateUs->RegisterEvent(RateUsEventType::Success);
    if (_services.Tournaments) _services.Tournaments->OnLevelCompleted(1);
    // Virtual, so each mode drops its own saved match. It comes last, and an override that still
    // needs the saved data must read it before calling this base method.
    ClearGameInstanceData();
}

// A loss goes to the live events and the rating prompt but adds no level completion and no
// tournament result. The saved match is dropped here too, so a lost board cannot be continued.
void BaseGameModeStrategy::OnLevelFailed() {
    if (auto events = EventsCoreSender()) events->AnyLevelLose(std::nullopt, GameMode(), 0);
    if (_services.RateUs) _services.RateUs->RegisterEvent(RateUsEventType::Failure);
    ClearGameInstanceData();
}

std::vector<WinScreenButtonConfig> BaseGameModeStrategy::GetButtonsConfig(
    const WinScreenButtonsCallbacks& availableActions) {
    // The next-level button is the primary one and comes first. The callbacks are copied from the
    // caller's set.
    return {{std::string(Constants::Localization::WinScreenNextLevelTitleKey), true, availableActions.NextLevel},
            {std::string(Constants::Localization::WinScreenMainTitleKey), false, availableActions.MainMenu}};
}

void BaseGameModeStrategy::OpenMainScreen(IWindowsManager*) {
    if (_services.Scenes) _services.Scenes->LoadSceneAsync(ProjectScenes::Menu);
}

std::string BaseGameModeStrategy::GetLevelTitle() {
    // Shows the catalog id, not the storage id used for saves and events. Before any level has
    // been started the title is "Level: 0".
    return "Level: " + std::to_string(_levelData ? _levelData->LevelKey.IdInCatalog : 0);
}

std::shared_ptr<const EventWinScreenData> BaseGameModeStrategy::GetWinScreenEventData() {
    return WinScreenUtils::GetEventData();
}

// Returns false without asking for a dialog when there is no rating service.
bool BaseGameModeStrategy::OpenRateUs() { return _services.RateUs && _services.RateUs->ShowRateDialog(GetPlacement()); }

DefaultGameModeStrategy::DefaultGameModeStrategy(GameModeServices services, GameModeController& gameModeController)
    : BaseGameModeStrategy(std::move(services), gameModeController) {
    CommandsProvider().AddCommand(GameModeCommand::OpenActionSheet, std::make_shared<OpenActionSheetCommand>());
}

void DefaultGameModeStrategy::Start(std::optional<game::LevelData> level, GameInstanceEntryData entry,
                                    std::string_view interstitialPlacement, const std::string& gameStartPlacement) {
    if (!level) {
        // Returning here leaves the attempt counter, the ad and the scene untouched. The saved
        // slot may already have been cleared by the caller.
        wrappers::QuorvantaAnalytics::GameHandledException("DefaultGameModeStrategy", "no_data", std::nullopt,
                                                           "no level can be loaded for a new game");
        return;
    }
    // A saved board belongs to its own level only: on any other (a replacement for a level that
    // no longer loads) the game starts afresh.
    if (entry.HasEntryData && entry.LevelKey != level->LevelKey) {
        // For example, a board saved for storage id 12 is dropped if the provider hands back the
        // level with id 15. The ad placement changes as well, because a request that began as a
        // continue is now a new game.
        SaveDataManager().GamesInProgress().Default().Clear(true);
        entry = GameInstanceEntryData::Empty();
        interstitialPlacement = Constants::AdsPlacements::GameStart;
    }
    // The qualified name is required: the two-argument StartGame declared in this class hides the
    // base overload that takes a level.
    BaseGameModeStrategy::StartGame(std::move(*level), std::move(entry), std::string(interstitialPlacement),
                                    gameStartPlacement);
}

// Chooses the level and the entry from three facts, tested in this order: whether the tutorial is
// done, whether a match is saved, and whether the caller wants to continue. Each branch takes what
// it needs from data before clearing the slot, because data is a reference obtained from that
// slot.
void DefaultGameModeStrategy::StartGame(bool tryContinueGame, const std::string& gameStartPlacement) {
    namespace Ads = Constants::AdsPlacements;
    DefaultStorage& slot = SaveDataManager().GamesInProgress().Default();
    LevelsFromBlockProvider& levels = *_services.LevelsProvider;
    const GameInstanceData& data = slot.Data();
    // A storage id of 0 or less means that no match is saved.
    const bool hasSaved = data.LevelKey.IdInStorage > 0;

    // An unfinished tutorial wins over everything else: tryContinueGame is ignored and the
    // tutorial level is loaded. The saved board is offered only once onboarding is complete, and
    // Start still drops it if it belongs to another level.
    if (!SaveDataManager().TutorialProgress().WasTutorialCompleted()) {
        auto level = levels.GetLevel(_services.Tutorial.TutorialLevelKey);
        GameInstanceEntryData entry;
        if (SaveDataManager().TutorialProgress().WasOnboardingCompleted()) {
            entry = GameInstanceEntryData(data);
        } else {
            slot.Clear(true);
        }
        Start(std::move(level), std::move(entry), Ads::GameStart, gameStartPlacement);
    } else if (!hasSaved) {
        auto level = levels.GetNextLevel();
        slot.Clear(true);
        Start(std::move(level), GameInstanceEntryData::Empty(), Ads::GameStart, gameStartPlacement);
    } else if (tryContinueGame) {
        auto level = levels.GetLevel(data.LevelKey);
        Start(std::move(level), GameInstanceEntryData(data), Ads::GameContinue, gameStartPlacement);
    } else {
        // Restarting keeps the player on the saved level instead of moving to the next one. The
        // key must be read before the slot is cleared.
        auto level = levels.GetLevel(data.LevelKey);
        slot.Clear(true);
        Start(std::move(level), GameInstanceEntryData::Empty(), Ads::GameStart, gameStartPlacement);
    }
}

void DefaultGameModeStrategy::OnLevelCompleted() {
    // A copy of the shared pointer, not a reference, keeps the match alive through all the steps
    // below.
    const std::shared_ptr<game::GameInstance> match = GameInstance();
    // Sent before the base call, because that call clears the saved slot through
    // ClearGameInstanceData.
    if (_services.Analytics && match) _services.Analytics->SendFinish(*match, match->AnalyticsData());
    BaseGameModeStrategy::OnLevelCompleted();
    if (match) SaveDataManager().DifficultyBlocks().OnLevelCompleted(match->ScoreController().MatchResult());
    GameProgressAnalyticsDataManager& progress = SaveDataManager().ProgressAnalytics();
    progress.SetTotalMatches(progress.TotalMatches() + 1);
    if (_services.Analytics) _services.Analytics->TryToSendMatchCompleted();
}

void DefaultGameModeStrategy::ClearGameInstanceData() { SaveDataManager().GamesInProgress().Default().Clear(true); }

void DefaultGameModeStrategy::OpenWinScreen(IWindowsManager* windowsManager) {
    ui::IWindowsManager* screens = windowsManager ? windowsManager->UiManager() : nullptr;
    // A bound result page needs no window manager; only the fallback window does. With neither
    // available nothing opens.
    if (!_services.ResultWindow && !screens) return;
    WinScreenSettings settings;
    // Without a match both scores stay 0, which WinScreenSettings::Type() reports as a tie.
    if (const auto& match = GameInstance()) {
        settings.UserScore = match->ScoreController().GetScore(PlayerType::User);
        settings.OpponentScore = match->ScoreController().GetScore(PlayerType::Opponent);
    }
    settings.GameMode = GameMode::Default;
    settings.IsInterstitial = true;
    settings.EventData = GetWinScreenEventData();
    // The callback holds a plain this pointer, so this strategy must still exist when a button is
    // clicked.
    settings.OnButtonClick = [this](IWinScreenWindow& window, WinScreenButton button) {
        OnWinScreenButton(window, button);
    };
    settings.ButtonSettings = WinScreenButtons();
    if (_services.ResultWindow) _services.ResultWindow->OpenWinScreen(std::move(settings), windowsManager);
    else WinScreenController::OpenWindow(*screens, std::move(settings));
}

void DefaultGameModeStrategy::OnWinScreenButton(IWinScreenWindow& window, WinScreenButton button) {
    const std::string screen = window.ScreenId();
    switch (button) {
        case WinScreenButton::Button3WithoutBackground: {
            if (_services.Analytics) _services.Analytics->SendScreenAction(screen, "main_screen");
            const auto& match = GameInstance();
            // Asks the controller for its current strategy rather than calling its own method, so
            // the mode active at the time of the click decides how the main screen opens.
            Controller().GameStrategy()->OpenMainScreen(match ? match->WindowsManager() : nullptr);
            break;
        }
        case WinScreenButton::Button1WithLevelNumber:
            if (_services.Analytics) _services.Analytics->SendScreenAction(screen, "new_game");
            // Passes false, so a saved match would be restarted rather than continued. The
            // window's id becomes the placement reported for the new game. If the mode is already
            // Default, the controller reuses this strategy.
            Controller().RequestGameStart(GameMode::Default, false, screen);
            break;
        default: break;
    }
}

// Only reports the quit, with the analytics stored in the saved slot. The slot is not cleared, so
// the match can be continued later.
void DefaultGameModeStrategy::OnGameScreenBackClick() {
    const auto& match = GameInstance();
    if (_services.Analytics && match)
        _services.Analytics->SendQuit(*match, &SaveDataManager().GamesInProgress().Default().Data().AnalyticsData);
}

std::unique_ptr<BaseGameModeStrategy> DefaultGameModeProvider::ProvideMode() {
    return std::make_unique<DefaultGameModeStrategy>(_services, *_controller);
}

void GameModeController::OnInitialize() {
    // Services must be resolved before the provider is created, because the provider keeps its own
    // copy and would not see a later change to _services.
    if (resolveServices_) _services = resolveServices_();
    RegisterGameModeProvider(GameMode::Default, std::make_shared<DefaultGameModeProvider>(_services, *this));
    _actualGameMode = GameMode::Default;
    UpdateGameModeStrategy();
    SetInitialized();
}

void GameModeController::RegisterGameModeProvider(game::GameMode gameMode,
                                                  std::shared_ptr<GameModeProviderBase> provider) {
    // The first registration wins, so a Default provider added before initialization is kept. A
    // null provider also occupies the mode, and UpdateGameModeStrategy then treats the mode as not
    // found.
    _gameModesProviders.try_emplace(gameMode, std::move(provider));
}

void GameModeController::UpdateGameModeStrategy() {
    const auto it = _gameModesProviders.find(_actualGameMode);
    if (it == _gameModesProviders.end() || !it->second)
        throw base::ArgumentException("GameMode - " + std::string(ToString(_actualGameMode)) + " not found");
    // The new strategy is built before the old one is destroyed. The old one's level, entry and
    // reference to its last match go with it.
    _gameStrategy = it->second->ProvideMode();
}

void GameModeController::TryUpdateGameMode(game::GameMode mode, bool force) {
    // Compared before the assignment below, which would otherwise make every mode look unchanged.
    const bool changed = mode != _actualGameMode;
    _actualGameMode = mode;
    if (force || changed || !_gameStrategy) UpdateGameModeStrategy();
}

void GameModeController::RequestGameStart(game::GameMode gameMode, bool tryContinueGame,
                                          const std::string& gameStartPlacement) {
    // A repeated request for the same mode keeps the strategy, so its last match stays reachable
    // until the game scene sets a new one.
    if (gameMode != _actualGameMode || !_gameStrategy) {
        _actualGameMode = gameMode;
        UpdateGameModeStrategy();
    }
    _gameStrategy->StartGame(tryContinueGame, gameStartPlacement);
}

namespace {

// Passes a match's calls on to the controller. Each call locks the weak pointer, which keeps the
// controller alive until the call returns; once the controller is gone, calls do nothing. The
// match argument is ignored because the strategy works with the match it was given through
// SetGameInstance.
class MatchHandlerOf final : public IGameModeController {
public:
    explicit MatchHandlerOf(std::weak_ptr<GameModeController> controller) : _controller(std::move(controller)) {}
    void OnLevelCompleted(game::GameInstance&) override {
        if (auto controller = _controller.lock()) controller->OnLevelCompleted();
    }
    void OpenWinScreen(game::GameInstance&, IWindowsManager& windowsManager) override {
        if (auto controller = _controller.lock()) controller->OpenWinScreen(&windowsManager);
    }

private:
    std::weak_ptr<GameModeController> _controller;
};

}  // namespace

std::shared_ptr<IGameModeController> GameModeController::MatchHandler() {
    // The controller must be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // handler does nothing.
    return std::make_shared<MatchHandlerOf>(weak_from_this());
}

}  // namespace game
