#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/HintData.hpp"
#include "game/Game/Letters/LetterBankData.hpp"
#include "game/Game/Letters/LetterHands.hpp"
#include "game/Game/Letters/PreSubmitLettersData.hpp"
#include "game/Game/Match/GameInstanceAnalytics.hpp"
#include "game/Game/Match/GameInstanceCallbacks.hpp"
#include "game/Game/Match/GameInstanceSetup.hpp"
#include "game/Game/Match/GameInstanceTimer.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/Score/MoveScoreCalculator.hpp"
#include "game/Game/Score/ScoreController.hpp"
#include "game/Utils/GameStateMonitor.hpp"
#include "game/Utils/Locker.hpp"

namespace game {

class GameplayController;
class GameScreenLayoutData;

// One running match: its grid, both hands, the bag, the scores, the bot, the clock, the match
// callbacks, the hint and pre-submit records and the two lockers that gate input. Built by the
// game scene, set up by the game window, played by its gameplay controller.
class GameInstance final : public IMatchRulesHost {
public:
    // A level whose arrays do not fit the setup's grid size is an argument error.
    GameInstance(GameInstanceSetup setup, std::shared_ptr<IGameGridView> gridView,
                 std::shared_ptr<IWindowsManager> windowsManager, MatchServices services);
    ~GameInstance() override;
    GameInstance(const GameInstance&) = delete;
    GameInstance& operator=(const GameInstance&) = delete;

    const GameInstanceSetup& Setup() const { return _setup; }
    const MatchServices& Services() const { return _services; }
    GameInstanceAnalytics& Analytics() { return _analytics; }
    const GameGrid& Grid() const { return _grid; }
    IGameGridView* GridView() const { return _gridView.get(); }
    IWindowsManager* WindowsManager() const { return _windowsManager.get(); }
    std::shared_ptr<IWindowsManager> WindowsManagerPtr() const { return _windowsManager; }
    game::GameplayController& GameplayController() { return *_gameplayController; }
    IGsInterController& GsInterController() { return *_gsInterController; }
    const TutorialSettings& Tutorial() const { return _services.Tutorial; }
    game::GameInstanceTimer& Timer() { return _timer; }
    GameInstanceCallbacks& Callbacks() { return _callbacks; }
    HintData& Hints() { return _hints; }
    game::PreSubmitLettersData& PreSubmitLettersData() { return _preSubmitLettersData; }
    game::GameStateMonitor& GameStateMonitor() { return _gameStateMonitor; }
    Locker& InteractivityLocker() { return _interactivityLocker; }
    Locker& BackButtonLocker() { return _backButtonLocker; }
    GameInstanceUiDependencies& UiDependencies() { return _uiDependencies; }
    void SetUiDependencies(GameInstanceUiDependencies dependencies) { _uiDependencies = std::move(dependencies); }
    // The game screen's rectangles, set by the game window when it lays the screen out; null before.
    const GameScreenLayoutData* LayoutData() const { return _layoutData.get(); }
    void SetLayoutData(std::shared_ptr<const GameScreenLayoutData> layoutData) { _layoutData = std::move(layoutData); }

    PlayerType LastMovePlayer() const { return _lastMovePlayer; }
    void SetLastMovePlayer(PlayerType player) { _lastMovePlayer = player; }
    const std::vector<GridPosition>& LastMove() const { return _lastMove; }
    void SetLastMove(std::vector<GridPosition> positions) { _lastMove = std::move(positions); }

    // The counters of the saved match, or null without a saver or record.
    GameInstanceAnalyticsData* AnalyticsData() const;
    // Saves through the setup's saver, if any.
    void Save();

    void SetInteractable(bool isInteractable);
    void UpdateSubmitButtonState();
    // Stops the clock and the interstitial controller; the game scene calls it when it goes.
    void Dispose();

    void RefillEmptyLetterInHand(PlayerType playerType);
    void SwapLettersInHand(PlayerType playerType, std::span<const int> indexes);
    void SetPlayersHandsForTutorialInHand();
    std::vector<MoveResult> SubmitLetterOnGrid(std::span<const LetterMove> moves);

    // The rules' view of the match.
    GameGrid& Grid() override { return _grid; }
    game::LetterHands& LetterHands() override { return _letterHands; }
    LetterBankData& LetterBank() override { return _letterBank; }
    int LetterHandSize() const override { return _setup.LetterHandSize; }
    game::ScoreController& ScoreController() override { return _scoreController; }
    const game::ScoreController& ScoreController() const { return _scoreController; }
    game::MoveScoreCalculator& MoveScoreCalculator() override { return _moveScoreCalculator; }
    BotData& Bot() override { return _bot; }
    bool WasOnboardingCompleted() const override;
    std::span<const std::uint8_t> TutorialPlayerHand() const override { return _services.Tutorial.PlayerHand; }
    std::span<const std::uint8_t> TutorialOpponentHand() const override { return _services.Tutorial.OpponentHand; }
    std::vector<LetterMove> TutorialOpponentMoves() const override { return _services.Tutorial.GetOpponentMoves(); }

private:
    GameInstanceSetup _setup;
    MatchServices _services;
    GameInstanceAnalytics _analytics;
    GameGrid _grid;
    std::shared_ptr<IGameGridView> _gridView;
    std::shared_ptr<IWindowsManager> _windowsManager;
    std::unique_ptr<game::GameplayController> _gameplayController;
    std::shared_ptr<IGsInterController> _gsInterController;
    game::LetterHands _letterHands;
    LetterBankData _letterBank;
    game::ScoreController _scoreController;
    game::MoveScoreCalculator _moveScoreCalculator;
    game::GameInstanceTimer _timer;
    GameInstanceCallbacks _callbacks;
    BotData _bot;
    game::PreSubmitLettersData _preSubmitLettersData;
    game::GameStateMonitor _gameStateMonitor;
    HintData _hints;
    Locker _interactivityLocker{"InteractivityLocker"};
    Locker _backButtonLocker{"BackButtonLocker"};
    GameInstanceUiDependencies _uiDependencies;
    std::shared_ptr<const GameScreenLayoutData> _layoutData;
    PlayerType _lastMovePlayer = PlayerType::User;
    std::vector<GridPosition> _lastMove;
};

}  // namespace game
