/*
 * Brings the screen up to date after the opponent's move: numbers fly to their cells, right ones
 * are filled in, wrong ones play an error animation, and the score is added last. ExecuteRoutine
 * prepares the flights and both groups of cells first, then gives the opponent view a callback
 * that makes the changes on the board. AddScoreRoutine is a separate step, so a turn without moves
 * can go straight to it. Init has to come first, or both routines end at once.
 */
#include "game/UI/Windows/GameWindow/Animations/OpponentMoveAnimation.hpp"

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/Game/GridView/Animations/OpponentLetterErrorAnimation.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"

namespace game {

engine::Routine OpponentMoveAnimation::Execute(std::vector<MoveResult> resultsMoves, int scoreDelta) {
    return ExecuteRoutine(this, std::move(resultsMoves), scoreDelta);
}

engine::Routine OpponentMoveAnimation::AddScoreForPlayerAnimated(PlayerType playerType, int score) {
    return AddScoreRoutine(this, playerType, score);
}

engine::Routine OpponentMoveAnimation::ExecuteRoutine(engine::Ref<OpponentMoveAnimation> self,
                                                      std::vector<MoveResult> resultsMoves, int scoreDelta) {
    if (!self || self->_gameInstance == nullptr) co_return;
    GameInstance& match = *self->_gameInstance;
    if (!resultsMoves.empty()) {
        GameGridView* board = move_animation::BoardOf(match);
        OpponentLetterErrorPool* pool =
            board && board->PoolsContainer() ? board->PoolsContainer()->OpponentLetterErrorPool() : nullptr;
        // The three lists are filled independently: a cell without a UI target gets no flight but
        // still changes, and a wrong number without a pool still flies but shows no error.
        std::vector<OpponentMoveAnimationData> flights;
        std::vector<engine::Ref<NumberSlot>> rightCells;
        std::vector<engine::Ref<OpponentLetterErrorAnimation>> wrongAnimations;
        for (const MoveResult& result : resultsMoves) {
            NumberSlot* cell = board ? dynamic_cast<NumberSlot*>(board->GetCell(result.Move().Position)) : nullptr;
            if (cell == nullptr) continue;
            if (CellUiTarget* target = cell->UiCellTarget())
                flights.push_back({target->CenterTransform(), std::to_string(result.Move().Number)});
            // A total below 1 marks the move as wrong; 0 and negative totals both land here.
            if (result.TotalScore() < 1) {
                if (pool == nullptr) continue;
                OpponentLetterErrorAnimation* error = pool->Get(cell->transform(), false);
                error->transform()->SetLocalPosition({0, 0, 0});
                error->Init(cell->Size(), result.Move().Number);
                // The error object is placed and set up now but kept hidden, so the number does
                // not show on the cell before its flight is over.
                error->gameObject()->SetActive(false);
                wrongAnimations.emplace_back(error);
            } else {
                rightCells.emplace_back(cell);
            }
        }
        engine::Ref<OpponentLetterErrorPool> poolRef(pool);
        // The callback runs later, from the view, when cells, error objects or the pool may
        // already be gone. It therefore captures Refs by value and tests each before use.
        const auto onHideStart = [rightCells, wrongAnimations, poolRef] {
            for (const engine::Ref<NumberSlot>& cell : rightCells) {
                if (NumberSlot* live = cell.Get()) {
                    live->ApplyFilledState(false);
                    live->SetIsLastMove(true);
                }
            }
            for (const engine::Ref<OpponentLetterErrorAnimation>& error : wrongAnimations) {
                OpponentLetterErrorAnimation* live = error.Get();
                if (live == nullptr) continue;
                live->gameObject()->SetActive(true);
                live->PlayAnimation([poolRef, error] {
                    // Each error object goes back to the pool when its own animation ends,
                    // provided both still exist.
                    if (auto* livePool = poolRef.Get(); livePool && error) livePool->Release(error.Get());
                });
            }
        };
        // Without an opponent view the cells change at once.
        if (const std::shared_ptr<IOpponentView> view = match.UiDependencies().OpponentView)
            co_await view->ProcessMoveRoutine(std::move(flights), onHideStart);
        else onHideStart();
        if (!self) co_return;
        // Extra time is spent only when an error animation was queued; a turn of right numbers
        // goes on to the score directly.
        if (!wrongAnimations.empty()) co_await WaitForTweenSeconds(WrongTilesWait);
        if (!self) co_return;
    }
    // Without moves the routine arrives here at once, so a score change on its own is still shown.
    co_await self->AddScoreForPlayerAnimated(PlayerType::Opponent, scoreDelta);
}

engine::Routine OpponentMoveAnimation::AddScoreRoutine(engine::Ref<OpponentMoveAnimation> self, PlayerType playerType,
                                                       int score) {
    // A zero change skips the wait as well as the panel, so the turn is not held up for nothing.
    if (score == 0 || !self || self->_gameInstance == nullptr) co_return;
    // Adding to the shown score stops at 0 like setting max(0, shown + delta).
    if (const auto& panel = self->_gameInstance->UiDependencies().ScorePanel) panel->AddScore(playerType, score, false);
    // The wait does not depend on the panel: without one the turn still keeps the same length.
    co_await WaitForTweenSeconds(WaitForScoreDuration_);
}

}  // namespace game
