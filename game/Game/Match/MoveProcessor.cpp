/*
 * Does the bookkeeping around a turn of either side. A user move arrives here already scored,
 * while the bot's is worked out here. Both paths record the player and positions as the last move,
 * then end in the same step, which saves an unfinished match, or stops the timer and signals the
 * end of a finished one.
 */
#include "game/Game/Match/MoveProcessor.hpp"

#include "game/Game/Bot/BotMoveCommand.hpp"
#include "game/Game/Match/GameInstance.hpp"

namespace game {

void MoveProcessor::ProcessUserMove(std::span<const MoveResult> userMoveResults, bool ignoreUserMoveAnalytics) {
    PrepareForUserMove();
    if (!ignoreUserMoveAnalytics) _gameInstance->Analytics().ProcessUserMove(userMoveResults);
    SetLastMove(PlayerType::User, userMoveResults);
    FinalizeMove();
}

void MoveProcessor::PrepareForUserMove() {
    GameInstanceUiDependencies& ui = _gameInstance->UiDependencies();
    if (ui.HintBehaviour) ui.HintBehaviour->ResetHints();
    if (IGameGridView* gridView = _gameInstance->GridView()) gridView->ClearLastMoveMarks();
    _gameInstance->PreSubmitLettersData().Reset();
    // The match still holds the previous last move at this point; `FinalizeMove` saves again once
    // the new one is set.
    if (!_gameInstance->Grid().IsGameCompleted()) _gameInstance->Save();
}

std::vector<MoveResult> MoveProcessor::ProcessBotMove() {
    std::vector<MoveResult> results = DetermineBotMove();
    SetLastMove(PlayerType::Opponent, results);
    FinalizeMove();
    return results;
}

std::vector<MoveResult> MoveProcessor::DetermineBotMove() {
    // No answer is played on a finished grid and the hand is not refilled, but `ProcessBotMove`
    // still records an opponent move with no positions.
    if (_gameInstance->Grid().IsGameCompleted()) return {};
    std::vector<MoveResult> results = BotMoveCommand(*_gameInstance).Execute();
    _gameInstance->RefillEmptyLetterInHand(PlayerType::Opponent);
    return results;
}

void MoveProcessor::SetLastMove(PlayerType playerType, std::span<const MoveResult> moveResults) {
    _gameInstance->SetLastMovePlayer(playerType);
    std::vector<GridPosition> positions;
    positions.reserve(moveResults.size());
    // Results are not filtered by score, so wrongly placed tiles are listed too.
    for (const MoveResult& result : moveResults) positions.push_back(result.Move().Position);
    _gameInstance->SetLastMove(std::move(positions));
}

void MoveProcessor::FinalizeMove() {
    if (_gameInstance->Grid().IsGameCompleted()) NotifyMatchCompleted();
    else _gameInstance->Save();
}

void MoveProcessor::NotifyMatchCompleted() {
    _gameInstance->Timer().Stop();
    // The callbacks clear themselves, so the bot's empty answer to a finishing move signals nothing.
    _gameInstance->Callbacks().InvokeGameEnd();
}

}  // namespace game
