#pragma once

#include <memory>

#include "game/ModulesImplementation/Sound/SoundManager.hpp"

namespace game {

class GameInstance;
class GameGridView;
class GridHighlightController;
class ScoreCounterAnimationController;

// What the turn's animation components share: the real board behind the match's view, its
// highlight and counter controllers, and the game's sound manager from the project context.
namespace move_animation {

GameGridView* BoardOf(const GameInstance& gameInstance);
GridHighlightController* HighlightsOf(const GameInstance& gameInstance);
ScoreCounterAnimationController* CountersOf(const GameInstance& gameInstance);
// The project context's sound manager, or null when none is bound (a screen without sound).
std::shared_ptr<SoundManager> FindSoundManager();

}  // namespace move_animation
}  // namespace game
