#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/GridView/Animations/ScoreCounterSettings.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

class GameInstance;
class GridCell;

// The rows, sectors and columns the user's move completed: each is framed in turn (0, 0.5, 1.3,
// 2.1 s ...) and its points fly to the score panel on a counter that adds them on arrival.
class GridCompletionAnimation final : public engine::Component {
public:
    static constexpr float FirstHighlightStep = 0.5f;
    static constexpr float NextHighlightStep = 0.8f;
    static constexpr float FastCounterDelay = 0.2f;
    static constexpr float CounterDelay = 0.45f;
    static constexpr float FinalWait = 1.1f;

    void Init(GameInstance& gameInstance) { _gameInstance = &gameInstance; }

    engine::Routine Execute(std::vector<MoveResult> moveResults);
    void Highlight(const std::vector<GridCell*>& cells, int score);

private:
    static engine::Routine ExecuteRoutine(engine::Ref<GridCompletionAnimation> self,
                                          std::vector<MoveResult> moveResults);

    float _highlightDelay = 0;
    GameInstance* _gameInstance = nullptr;
    std::vector<ScoreCounterSettings> _scoreCountersToShow;
    std::vector<std::pair<std::vector<GridCell*>, int>> _highlightsToShow;
};

}  // namespace game
