#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/Levels/LevelKey.hpp"

namespace game {

// A level ready for a match: its key and the board's two arrays, one entry per cell at index
// column + width * row: the number shown at the start (0 for an empty cell) and the number that
// belongs there.
struct LevelData {
    game::LevelKey LevelKey;
    std::vector<std::uint8_t> RevealedByDefaultValues;
    std::vector<std::uint8_t> TargetValues;
};

}  // namespace game
