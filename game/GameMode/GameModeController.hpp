#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/BaseGameModeStrategy.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/rateus/Controller/IRateUsController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

class GameModeProviderBase {
public:
    virtual ~GameModeProviderBase() = default;
    // A new strategy each call.
    virtual std::unique_ptr<BaseGameModeStrategy> ProvideMode() = 0;
};

class DefaultGameModeProvider final : public GameModeProviderBase {
public:
    DefaultGameModeProvider(GameModeServices services, GameModeController& controller)
        : _services(std::move(services)), _controller(&controller) {}
    std::unique_ptr<BaseGameModeStrategy> ProvideMode() override;

private:
    GameModeServices _services;
    GameModeController* _controller;
};

// Every game start goes through here: the provider of each mode builds its strategy, and the
// current strategy starts the game and answers the match's end and the result window.
class GameModeController final : public core::QInitializeBase, public std::enable_shared_from_this<GameModeController> {
public:
    explicit GameModeController(GameModeServices services) : _services(std::move(services)) {}
    // The services are gathered when it starts, from what is bound by then.
    explicit GameModeController(std::function<GameModeServices()> resolveServices)
        : resolveServices_(std::move(resolveServices)) {}

    // Adds the provider unless the mode has one.
    void RegisterGameModeProvider(game::GameMode gameMode, std::shared_ptr<GameModeProviderBase> provider);
    void RequestGameStart(game::GameMode gameMode, bool tryContinueGame, const std::string& gameStartPlacement);
    // Rebuilds the strategy when forced or when the mode changes; "GameMode - {0} not found" for
    // a mode without a provider.
    void TryUpdateGameMode(game::GameMode mode, bool force);

    BaseGameModeStrategy* GameStrategy() const { return _gameStrategy.get(); }
    const GameModeServices& Services() const { return _services; }
    game::GameMode ActualGameMode() const { return _actualGameMode; }

    void OpenWinScreen(IWindowsManager* windowsManager) { _gameStrategy->OpenWinScreen(windowsManager); }
    std::vector<WinScreenButtonConfig> GetButtonsConfig(const WinScreenButtonsCallbacks& callbacks) {
        return _gameStrategy->GetButtonsConfig(callbacks);
    }
    WinScreenColorsConfig GetWinScreenColorsConfig() { return _gameStrategy->GetColorsConfig(); }
    void OpenMainScreen(IWindowsManager* windowsManager) { _gameStrategy->OpenMainScreen(windowsManager); }
    void OnGameScreenBackClick() { _gameStrategy->OnGameScreenBackClick(); }
    std::string GetLevelTitle() { return _gameStrategy->GetLevelTitle(); }
    void OnLevelStarted() { _gameStrategy->OnLevelStarted(); }
    void OnLevelCompleted() { _gameStrategy->OnLevelCompleted(); }
    void OnLevelFailed() { _gameStrategy->OnLevelFailed(); }

    // What the match calls at its end and for its result window. It refers to this controller
    // weakly: the strategy keeps the last match, so a strong reference back would keep both alive.
    std::shared_ptr<IGameModeController> MatchHandler();

protected:
    void OnInitialize() override;

private:
    void UpdateGameModeStrategy();

    GameModeServices _services;
    std::function<GameModeServices()> resolveServices_;
    std::map<game::GameMode, std::shared_ptr<GameModeProviderBase>> _gameModesProviders;
    std::unique_ptr<BaseGameModeStrategy> _gameStrategy;
    game::GameMode _actualGameMode = GameMode::Default;
};

}  // namespace game
