#pragma once

namespace game {

// Which arrangement of the game screen to build; only the single-player one has a strategy.
enum class GameScreenLayoutType { Default = 0, Multiplayer = 1 };

}  // namespace game
