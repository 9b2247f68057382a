/*
 * Shows what the user's move completed by queueing all frames and score counters up front with
 * growing delays, then waiting once for the whole run. ExecuteRoutine collects the cells and
 * points of each completed line, sector and column, and Highlight turns each entry into a delayed
 * frame and a counter setting. The running delay and both queues are members shared by the two
 * methods, so they are reset before the wait and runs must not overlap while filling them.
 */
#include "game/UI/Windows/GameWindow/Animations/GridCompletionAnimation.hpp"

#include <algorithm>

#include "game/Game/GridView/Animations/GridHighlightController.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimationController.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"

namespace game {

engine::Routine GridCompletionAnimation::Execute(std::vector<MoveResult> moveResults) {
    return ExecuteRoutine(this, std::move(moveResults));
}

void GridCompletionAnimation::Highlight(const std::vector<GridCell*>& cells, int score) {
    const bool fast = _highlightDelay == 0;
    GameGridView* board = move_animation::BoardOf(*_gameInstance);
    if (board == nullptr) return;
    std::vector<NumberSlot*> views;
    views.reserve(cells.size());
    for (const GridCell* cell : cells)
        if (cell != nullptr) views.push_back(&board->GetCell(*cell));

    // HighlightCells fills this in as the counter's starting point, so it has to run before the
    // counter is queued. Without a highlight controller it stays at zero.
    engine::Vector2 counterPosition{};
    if (GridHighlightController* highlights = move_animation::HighlightsOf(*_gameInstance))
        highlights->HighlightCells(MultipleCellsHighlightSettings(std::move(views), _highlightDelay, fast),
                                   counterPosition);
    // Cells that earn no points are still framed, but no counter flies for them.
    if (score == 0) return;
    _scoreCountersToShow.emplace_back(counterPosition, score, 0.0f, true,
                                      _highlightDelay + (fast ? FastCounterDelay : CounterDelay));
}

engine::Routine GridCompletionAnimation::ExecuteRoutine(engine::Ref<GridCompletionAnimation> self,
                                                        std::vector<MoveResult> moveResults) {
    if (!self || self->_gameInstance == nullptr) co_return;
    // A move without a combo ends here, so it costs the turn no waiting time.
    if (std::none_of(moveResults.begin(), moveResults.end(),
                     [](const MoveResult& result) { return result.ComboResult().HasAnyCombo(); }))
        co_return;

    const GameGrid& grid = self->_gameInstance->Grid();
    for (const MoveResult& result : moveResults) {
        const ComboResult& combo = result.ComboResult();
        const GridPosition position = result.Move().Position;
        // A position at or beyond the grid's width or height is skipped before the grid is asked
        // for its cells.
        if (position.X() >= grid.Width() || position.Y() >= grid.Height()) continue;
        if (combo.HasCompletedLine())
            self->_highlightsToShow.emplace_back(grid.GetLine(position), combo.CompletionScore());
        if (combo.HasCompletedSector())
            self->_highlightsToShow.emplace_back(grid.GetSector(position), combo.CompletionScore());
        if (combo.HasCompletedColumn())
            self->_highlightsToShow.emplace_back(grid.GetColumn(position), combo.CompletionScore());
    }

    self->_highlightDelay = 0;
    for (const auto& [cells, score] : self->_highlightsToShow) {
        self->Highlight(cells, score);
        // The first step is shorter than the others, giving starts at 0, 0.5, 1.3 and 2.1 s.
        self->_highlightDelay += self->_highlightDelay == 0 ? FirstHighlightStep : NextHighlightStep;
    }
    self->_highlightsToShow.clear();
    if (ScoreCounterAnimationController* counters = move_animation::CountersOf(*self->_gameInstance))
        counters->PlayAnimation(self->_scoreCountersToShow);
    self->_scoreCountersToShow.clear();

    // The delay has already been advanced past the last frame, so one frame waits 0.5 + 1.1 = 1.6
    // s and three wait 2.1 + 1.1 = 3.2 s. It is copied to a local so that the member can be reset
    // before the routine suspends.
    const float wait = self->_highlightDelay + FinalWait;
    self->_highlightDelay = 0;
    co_await WaitForTweenSeconds(wait);
}

}  // namespace game
