/*
 * Plays a match as routines on the shared host: one for the start and one for each move. A move
 * first changes the model completely, with the user's tiles and then the bot's reply, and only
 * afterwards shows both in turn. The view therefore lags behind the model while animations run,
 * and code in between must not take the grid for what is on screen. The input lock, the unstable
 * mark and the processing flag span the whole move and are released together at its end, unless
 * the match is over.
 */
#include "game/Game/Match/GameplayController.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"
#include "modules/core/Threading/RoutineManager.hpp"

namespace game {

GameplayController::GameplayController(GameInstance& gameInstance)
    : _gameInstance(&gameInstance), _moveProcessor(gameInstance) {}

bool GameplayController::CheckEndGame() const { return _gameInstance->Grid().IsGameCompleted(); }

void GameplayController::Run(engine::Routine routine) {
    core::RoutineManager* host = core::RoutineManager::Instance();
    if (host == nullptr) throw base::InvalidOperationException("No frame loop runs the match's routines");
    // Finished handles are dropped on each start, so the list does not grow with the number of
    // moves.
    std::erase_if(_routines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    // The routine keeps a raw pointer to this controller, so it must have ended or been stopped
    // before the controller is destroyed.
    engine::RoutineHandle handle = host->StartCor(std::move(routine));
    // A routine may finish without ever waiting; such a handle is not worth keeping.
    if (handle.IsRunning()) _routines.push_back(handle);
}

void GameplayController::StopRoutines() {
    // The host is asked for only when there is something to stop, and if it is already gone the
    // handles are just forgotten.
    core::RoutineManager* host = _routines.empty() ? nullptr : core::RoutineManager::Instance();
    for (const engine::RoutineHandle& handle : _routines)
        if (host != nullptr && handle.IsRunning()) host->StopCor(handle);
    _routines.clear();
}

void GameplayController::StartGame() { Run(StartGameRoutine(this)); }

void GameplayController::StartUserMoveProcessing(bool ignoreUserMoveAnalytics) {
    Run(MoveRoutine(this, ignoreUserMoveAnalytics));
}

engine::Routine GameplayController::StartGameRoutine(GameplayController* self) {
    GameInstance& match = *self->_gameInstance;
    GameInstanceUiDependencies& ui = match.UiDependencies();
    if (ui.Title) ui.Title->UpdateTitle();
    match.InteractivityLocker().Lock(self);
    match.UpdateSubmitButtonState();
    // The tiles stay hidden under the cover and appear once it has faded.
    if (ui.UserHand)
        for (IDraggableNumber* number : ui.UserHand->Numbers()) number->Hide();
    if (ui.ScorePanel) ui.ScorePanel->HighlightPlayer(match.Setup().FirstMovePlayer);
    co_await engine::NextFrame();

    constexpr float fadeSeconds = 0.2f;
    if (ui.LoadingCanvasGroup) ui.LoadingCanvasGroup->Fade(0.0f, fadeSeconds);
    // The wait is as long as the fade, so input opens only when the cover should be gone.
    co_await engine::WaitSeconds(fadeSeconds);

    match.InteractivityLocker().Unlock(self);
    if (ui.UserHand) {
        const LetterHandData& hand = MatchRules::Hand(match, PlayerType::User);
        const std::vector<IDraggableNumber*> numbers = ui.UserHand->Numbers();
        for (int slot = 0; slot < static_cast<int>(numbers.size()); ++slot) {
            // An empty slot has no number to show, so its tile stays hidden.
            if (hand.Item(slot) == Constants::Game::EmptyNumber) continue;
            numbers[slot]->UpdateWorldToLocalMatrix();
            numbers[slot]->Appear();
        }
    }
    if (match.Services().AdsManager) match.Services().AdsManager->TryShowBanner();
    match.Timer().Start();
    // An opening by the opponent uses the ordinary move routine: the user's half runs first, with
    // its analytics ignored, and then the bot answers.
    if (match.Setup().FirstMovePlayer == PlayerType::Opponent) self->StartUserMoveProcessing(true);
}

engine::Routine GameplayController::MoveRoutine(GameplayController* self, bool ignoreUserMoveAnalytics) {
    GameInstance& match = *self->_gameInstance;
    GameInstanceUiDependencies& ui = match.UiDependencies();

    self->_isProcessingMove = true;
    match.GameStateMonitor().MakeUnstable(self);
    match.InteractivityLocker().Lock(self);

    SubmitUserMoveCommand submit(match);
    submit.Execute();
    const std::vector<MoveResult> userResults = submit.Result();
    // The user's move must be processed before the bot's, which is worked out on the board it
    // leaves.
    self->_moveProcessor.ProcessUserMove(userResults, ignoreUserMoveAnalytics);
    // Counted between the two moves, because the grid will soon include the reply. If the user
    // leaves 2 cells and the bot fills both, this stays 2, so the reply is still played and the
    // check after it ends the match.
    const int openCellsAfterUserMove = match.Grid().OpenedCellsLeft();
    const std::vector<MoveResult> botResults = self->_moveProcessor.ProcessBotMove();

    if (ui.Animations) co_await ui.Animations->PlayUserMoveAnimations(userResults);
    co_await match.GsInterController().ShowGsInter(openCellsAfterUserMove);

    // The screen shows the board as the user's move left it: the bot's reply is already
    // committed, but a reply that fills the last cell must still be played before the ending.
    if (openCellsAfterUserMove == 0) {
        // Input stays locked: the result window takes over.
        if (ui.Animations) co_await ui.Animations->ShowGameEndingAnimation();
        co_return;
    }
    if (ui.ScorePanel) ui.ScorePanel->HighlightPlayer(PlayerType::Opponent);
    if (ui.Animations) co_await ui.Animations->PlayTurnDelayAnimation();

    const int botTotal = MoveResultExtensions::GetTotalScoreWithDeckBonus(botResults, match);
    if (ui.Animations) co_await ui.Animations->PlayOpponentMoveAnimations(botResults, botTotal);

    // Here the screen has caught up with the model, so the grid can be asked directly whether the
    // match is complete.
    if (self->CheckEndGame()) {
        if (ui.Animations) co_await ui.Animations->ShowGameEndingAnimation();
        co_return;
    }
    if (ui.ScorePanel) ui.ScorePanel->HighlightPlayer(PlayerType::User);
    const bool onboardingCompleted = match.WasOnboardingCompleted();
    // The hand is refilled while input is still locked. Until the guided match is completed there
    // is no refill here, and the tutorial view takes over after the unlock.
    if (onboardingCompleted && ui.UserHand) ui.UserHand->UpdateUserHand(true);
    match.InteractivityLocker().Unlock(self);
    if (!onboardingCompleted && ui.TutorialView) ui.TutorialView->ShowOnboarding();
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->UpdateLabel();
    // The same key that marked the state unstable is given back, once the hand and the bag label
    // are up to date.
    match.GameStateMonitor().RevertToStable(self);
    self->_isProcessingMove = false;
}

}  // namespace game
