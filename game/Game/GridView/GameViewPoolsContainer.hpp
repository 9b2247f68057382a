/*
 * Gathers the object pools of the board's temporary visuals behind one component, so that code
 * building or animating the board needs a single reference to reach them. GridViewTemplates
 * creates the pools as components on child objects of the grid view and hands them over through
 * Bind. Cell slots then receive this container in NumberSlot::Init and pass it on to their
 * content.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/GridView/Animations/HighlightAnimation.hpp"
#include "game/Game/GridView/Animations/OpponentLetterErrorAnimation.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimation.hpp"
#include "game/Game/GridView/CellHighlightView.hpp"
#include "game/Game/GridView/FilledCellState.hpp"
#include "game/Utils/Pool/ObjectPool.hpp"

namespace game {

// A named type per visual lets AddComponent create each pool as its own component class. The
// inherited constructor takes what AddPool supplies: a template name and an initial size.
class GridCellFilledStatePool final : public ObjectPool<FilledCellState> {
public:
    using ObjectPool::ObjectPool;
};
class CellHighlightPool final : public ObjectPool<CellHighlightView> {
public:
    using ObjectPool::ObjectPool;
};
class HighlightAnimationsPool final : public ObjectPool<HighlightAnimation> {
public:
    using ObjectPool::ObjectPool;
};
class OpponentLetterErrorPool final : public ObjectPool<OpponentLetterErrorAnimation> {
public:
    using ObjectPool::ObjectPool;
};
class ScoreCounterAnimationsPool final : public ObjectPool<ScoreCounterAnimation> {
public:
    using ObjectPool::ObjectPool;
};

// The grid view's pools of short-lived board visuals.
class GameViewPoolsContainer final : public engine::Component {
public:
    // Each pool has its own parameter type, so swapping two arguments does not compile.
    void Bind(GridCellFilledStatePool* filledStates, CellHighlightPool* highlights, HighlightAnimationsPool* frames,
              OpponentLetterErrorPool* opponentErrors, ScoreCounterAnimationsPool* scoreCounters) {
        _gridCellFilledStatePool = filledStates;
        _cellHighlightPool = highlights;
        _highlightAnimationsPool = frames;
        _opponentLetterErrorPool = opponentErrors;
        _scoreCounterAnimationsPool = scoreCounters;
    }

    GridCellFilledStatePool* CellFilledStatePool() const { return _gridCellFilledStatePool.Get(); }
    // The accessor shares its name with the pool class and hides it inside this class, hence the
    // game:: prefix on the type here and on the fields below.
    game::CellHighlightPool* CellHighlightPool() const { return _cellHighlightPool.Get(); }
    game::HighlightAnimationsPool* HighlightAnimationsPool() const { return _highlightAnimationsPool.Get(); }
    game::OpponentLetterErrorPool* OpponentLetterErrorPool() const { return _opponentLetterErrorPool.Get(); }
    game::ScoreCounterAnimationsPool* ScoreCounterAnimationsPool() const { return _scoreCounterAnimationsPool.Get(); }

private:
    engine::Ref<GridCellFilledStatePool> _gridCellFilledStatePool;
    engine::Ref<game::CellHighlightPool> _cellHighlightPool;
    engine::Ref<game::HighlightAnimationsPool> _highlightAnimationsPool;
    engine::Ref<game::OpponentLetterErrorPool> _opponentLetterErrorPool;
    engine::Ref<game::ScoreCounterAnimationsPool> _scoreCounterAnimationsPool;
};

}  // namespace game
