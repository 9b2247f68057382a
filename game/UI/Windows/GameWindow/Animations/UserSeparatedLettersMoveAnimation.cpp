/*
 * Execute hands the move results to a coroutine that calls ShowVerdict for each of them without a
 * wait between, plays one sound for the whole move, waits, and then adds the summed cell points
 * through AddScoreForPlayerAnimated. The tiles go back on delayed tweens of their own, not on the
 * coroutine. Init has to run before Execute, because without a game instance the routines end at
 * once.
 */
#include "game/UI/Windows/GameWindow/Animations/UserSeparatedLettersMoveAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/Game/GridView/Animations/GridHighlightController.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimationController.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"

namespace game {

void UserSeparatedLettersMoveAnimation::Init(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    // A sound manager set before Init is kept; the lookup only fills an empty one.
    if (!_soundManager) _soundManager = move_animation::FindSoundManager();
}

engine::Routine UserSeparatedLettersMoveAnimation::Execute(std::vector<MoveResult> moveResults) {
    // The routine is static and takes this as a Ref, so after a wait it can tell whether the
    // component still exists.
    return ExecuteRoutine(this, std::move(moveResults));
}

engine::Routine UserSeparatedLettersMoveAnimation::AddScoreForPlayerAnimated(PlayerType playerType, int score) {
    return AddScoreRoutine(this, playerType, score);
}

void UserSeparatedLettersMoveAnimation::ShowVerdict(const MoveResult& result) {
    GameGridView* board = move_animation::BoardOf(*_gameInstance);
    if (board == nullptr) return;
    NumberSlot* cell = dynamic_cast<NumberSlot*>(board->GetCell(result.Move().Position));
    if (cell == nullptr) return;

    // Passed to HighlightCells first and to the counter after it, so the order of the two calls
    // matters. With no highlight controller the counter gets the default position.
    engine::Vector2 counterPosition{};
    if (GridHighlightController* highlights = move_animation::HighlightsOf(*_gameInstance))
        highlights->HighlightCells(SingleCellHighlightSettings(cell, result.CellScore()), counterPosition);
    if (ScoreCounterAnimationController* counters = move_animation::CountersOf(*_gameInstance))
        counters->PlayAnimation(ScoreCounterSettings(counterPosition, result.CellScore(), 0, false, 0));

    // An empty cell or a tile that is not a component stops here, after its highlight and counter
    // have been started. The component pointer is needed for the Ref and for the tween's link.
    auto* tile = dynamic_cast<IDraggableNumberInput*>(cell->CurrentNumber());
    auto* tileComponent = dynamic_cast<engine::Component*>(tile);
    if (tile == nullptr || tileComponent == nullptr) return;
    // A score of 1 fades; 0 or -1 flies, so a zero counts as wrong here just as it does for the
    // sound.
    const HandReturnAnimationType kind =
        result.CellScore() < 1 ? HandReturnAnimationType::Fly : HandReturnAnimationType::Fade;
    const bool right = result.CellScore() > 0;
    engine::Ref<engine::Component> tileRef(tileComponent);
    engine::Ref<NumberSlot> cellRef(cell);
    // Linked to the tile: a tile destroyed with its window drops the call. Otherwise it runs even
    // when the turn's routine has been stopped, so no tile is left lying in a cell.
    engine::Tweens::DelayedCall(
        TileReturnDelay,
        [tileRef, cellRef, kind, right] {
            auto* live = dynamic_cast<IDraggableNumberInput*>(tileRef.Get());
            if (live == nullptr) return;
            live->ReturnToHandContainer(kind);
            if (!right) return;
            if (NumberSlot* slot = cellRef.Get()) slot->ApplyFilledState(false);
            // The cell shows the number now; the faded tile keeps its text until the hand refills it.
            live->SetLetter(0, false);
        },
        true)
        .SetLink(tileComponent->gameObject());
}

engine::Routine UserSeparatedLettersMoveAnimation::ExecuteRoutine(engine::Ref<UserSeparatedLettersMoveAnimation> self,
                                                                  std::vector<MoveResult> moveResults) {
    if (moveResults.empty() || !self || self->_gameInstance == nullptr) co_return;
    // One right tile decides the sound. Scores of 1 and -1 play LetterSuccess, and their sum of 0
    // then makes AddScoreRoutine end without touching the panel.
    bool anyRight = false;
    bool anyWrong = false;
    int cellScore = 0;
    for (const MoveResult& result : moveResults) {
        self->ShowVerdict(result);
        anyRight = anyRight || result.CellScore() > 0;
        anyWrong = anyWrong || result.CellScore() < 1;
        cellScore += result.CellScore();
    }
    if (self->_soundManager) {
        if (anyRight) self->_soundManager->PlaySound(SoundType::LetterSuccess);
        else if (anyWrong) self->_soundManager->PlaySound(SoundType::LetterNegative);
    }
    co_await WaitForTweenSeconds(ScoreDelay);
    // The component may have been destroyed during the wait.
    if (!self) co_return;
    co_await self->AddScoreForPlayerAnimated(PlayerType::User, cellScore);
}

engine::Routine UserSeparatedLettersMoveAnimation::AddScoreRoutine(engine::Ref<UserSeparatedLettersMoveAnimation> self,
                                                                   PlayerType playerType, int score) {
    // A zero score skips the wait below too, so the whole animation then takes 0.85 s instead of
    // 1.75 s.
    if (score == 0 || !self || self->_gameInstance == nullptr) co_return;
    if (const auto& panel = self->_gameInstance->UiDependencies().ScorePanel) panel->AddScore(playerType, score, false);
    co_await WaitForTweenSeconds(ScoreWait);
}

}  // namespace game
