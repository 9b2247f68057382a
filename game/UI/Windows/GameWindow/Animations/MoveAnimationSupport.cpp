/*
 * Looks up the objects the turn's animations share, starting from the match or from the project
 * context. The lookups keep nothing between calls, and a missing link in the chain gives null,
 * which callers have to test.
 */
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"

#include "game/Game/GridView/Animations/GameGridAnimations.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game::move_animation {

GameGridView* BoardOf(const GameInstance& gameInstance) { return GameGridView::Of(gameInstance.GridView()); }

// Goes from the match's view to the board, to its animations, to the controller; the first null
// met ends the search with null.
GridHighlightController* HighlightsOf(const GameInstance& gameInstance) {
    GameGridView* board = BoardOf(gameInstance);
    GameGridAnimations* animations = board ? board->Animations() : nullptr;
    return animations ? animations->GridHighlightController() : nullptr;
}

ScoreCounterAnimationController* CountersOf(const GameInstance& gameInstance) {
    GameGridView* board = BoardOf(gameInstance);
    GameGridAnimations* animations = board ? board->Animations() : nullptr;
    return animations ? animations->ScoreCounterAnimationController() : nullptr;
}

std::shared_ptr<SoundManager> FindSoundManager() {
    // The pointer stays null when no manager is found, so the result of the lookup itself can be
    // ignored.
    std::shared_ptr<SoundManager> manager;
    // Never creates the project context: a screen built without one simply plays no sound.
    (void)core::ProjectContext::TryGetInstance(manager);
    return manager;
}

}  // namespace game::move_animation
