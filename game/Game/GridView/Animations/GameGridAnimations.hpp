/*
 * Holds references to the board's two animation controllers and forwards the match to them. Bind
 * has to come before Init, because Init skips a controller whose reference is empty and does not
 * retry later.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/GridView/Animations/GridHighlightController.hpp"
#include "game/Game/GridView/Animations/ScoreCounterAnimationController.hpp"

namespace game {

// The board's animation controllers.
class GameGridAnimations final : public engine::Component {
public:
    void Bind(GridHighlightController* highlightController, ScoreCounterAnimationController* scoreCounterController) {
        _highlightController = highlightController;
        _scoreCounterAnimationController = scoreCounterController;
    }

    void Init(GameInstance* gameInstance, engine::Vector3 scoreLabelPosition) {
        if (auto* highlights = _highlightController.Get()) highlights->Init(gameInstance);
        if (auto* counters = _scoreCounterAnimationController.Get()) counters->Init(gameInstance, scoreLabelPosition);
    }

    // The return type is qualified with its namespace because inside the class the plain name
    // means this method; the same goes for the fields below.
    game::GridHighlightController* GridHighlightController() const { return _highlightController.Get(); }
    game::ScoreCounterAnimationController* ScoreCounterAnimationController() const {
        return _scoreCounterAnimationController.Get();
    }

private:
    engine::Ref<game::GridHighlightController> _highlightController;
    engine::Ref<game::ScoreCounterAnimationController> _scoreCounterAnimationController;
};

}  // namespace game
