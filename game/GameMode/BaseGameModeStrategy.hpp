#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Game/EntryData/GameInstanceEntryData.hpp"
#include "game/Game/Levels/LevelData.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/UI/Windows/WinScreen/Config/WinScreenColorsConfig.hpp"

namespace game {

class BaseGameInstanceSaver;
class GameModeController;

class IGameScreenLevelTitle {
public:
    virtual ~IGameScreenLevelTitle() = default;
    virtual std::string GetLevelTitle() = 0;
};
class ILevelProgressGameMode {
public:
    virtual ~ILevelProgressGameMode() = default;
    virtual void OnLevelStarted() = 0;
    virtual void OnLevelCompleted() = 0;
    virtual void OnLevelFailed() = 0;
};
class IStartScreenGameMode {
public:
    virtual ~IStartScreenGameMode() = default;
    virtual void OpenMainScreen(IWindowsManager* windowsManager) = 0;
};
class IWinScreenGameMode {
public:
    virtual ~IWinScreenGameMode() = default;
    virtual void OpenWinScreen(IWindowsManager* windowsManager) = 0;
    virtual std::vector<WinScreenButtonConfig> GetButtonsConfig(const WinScreenButtonsCallbacks& availableActions) = 0;
};

// How one game mode starts games and answers for them while and after they are played.
class BaseGameModeStrategy : public IGameScreenLevelTitle,
                             public ILevelProgressGameMode,
                             public IStartScreenGameMode,
                             public IWinScreenGameMode {
public:
    BaseGameModeStrategy(GameModeServices services, GameModeController& gameModeController);
    ~BaseGameModeStrategy() override = default;

    // Both buttons of every strategy's result window, with empty labels.
    static const std::map<WinScreenButton, std::string>& WinScreenButtons();

    virtual game::GameMode GameMode() const = 0;
    virtual RateUsPlacement GetPlacement() const = 0;
    virtual void StartGame(bool tryContinueGame, const std::string& gameStartPlacement) = 0;
    void OnLevelStarted() override;
    void OnLevelCompleted() override;
    void OnLevelFailed() override;
    virtual void ClearGameInstanceData() = 0;
    // The saver of the match the game scene builds for this mode: the default saved match unless
    // the mode keeps its own.
    virtual std::shared_ptr<BaseGameInstanceSaver> CreateGameInstanceSaver();
    std::vector<WinScreenButtonConfig> GetButtonsConfig(const WinScreenButtonsCallbacks& availableActions) override;
    void OpenMainScreen(IWindowsManager* windowsManager) override;
    virtual void OnGameScreenBackClick() {}
    std::string GetLevelTitle() override;
    virtual bool OpenRateUs();
    // The colours of a configured result screen: the current theme's.
    virtual WinScreenColorsConfig GetColorsConfig() { return WinScreenColorsConfig::GetDefaultColorsConfig(); }
    // The palette of the result page.
    virtual std::shared_ptr<const EventWinScreenData> GetWinScreenEventData();

    const std::optional<game::LevelData>& LevelData() const { return _levelData; }
    const GameInstanceEntryData& EntryData() const { return _entryData; }
    // The running match; the game scene sets it once it has built the match, and it stays after
    // the scene is left.
    const std::shared_ptr<game::GameInstance>& GameInstance() const { return _gameInstance; }
    void SetGameInstance(std::shared_ptr<game::GameInstance> gameInstance) { _gameInstance = std::move(gameInstance); }
    game::CommandsProvider<GameModeCommand>& CommandsProvider() { return _commandsProvider; }
    const GameModeServices& Services() const { return _services; }

protected:
    // The live events' sender of level results; none while the feature is absent.
    std::shared_ptr<IEventsCoreAppStateSender> EventsCoreSender() const {
        return _services.EventsCore ? _services.EventsCore->AppStateSender() : nullptr;
    }
    // Counts the attempt, lets the interstitial run, sends the start analytics, loads the game.
    void StartGame(game::LevelData levelData, GameInstanceEntryData entryData, const std::string& interstitialPlacement,
                   const std::string& gameStartPlacement);
    game::SaveDataManager& SaveDataManager() { return *_services.SaveDataManager; }
    GameModeController& Controller() { return *_gameModeController; }

    GameModeServices _services;

private:
    GameModeController* _gameModeController;
    game::CommandsProvider<GameModeCommand> _commandsProvider;
    std::optional<game::LevelData> _levelData;
    GameInstanceEntryData _entryData;
    std::shared_ptr<game::GameInstance> _gameInstance;
    std::shared_ptr<void> _interstitial;
};

// The game mode of every regular game and of the guided first match.
class DefaultGameModeStrategy final : public BaseGameModeStrategy {
public:
    DefaultGameModeStrategy(GameModeServices services, GameModeController& gameModeController);

    game::GameMode GameMode() const override { return GameMode::Default; }
    RateUsPlacement GetPlacement() const override { return RateUsPlacement::core; }
    void StartGame(bool tryContinueGame, const std::string& gameStartPlacement) override;
    void OnLevelCompleted() override;
    void ClearGameInstanceData() override;
    void OpenWinScreen(IWindowsManager* windowsManager) override;
    void OnGameScreenBackClick() override;

    // What the result window's buttons do.
    void OnWinScreenButton(IWinScreenWindow& window, WinScreenButton button);

private:
    // Nothing is started, and the failure is reported, when not even a replacement level loads.
    void Start(std::optional<game::LevelData> level, GameInstanceEntryData entry,
               std::string_view interstitialPlacement, const std::string& gameStartPlacement);
};

}  // namespace game
