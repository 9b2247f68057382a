#pragma once

#include <cstdint>

#include "game/Game/Grid/GridPosition.hpp"

namespace game {

// One tile laid on the grid: its number, the hand slot it came from and the target cell.
struct LetterMove {
    std::uint8_t Number = 0;
    std::int32_t NumberIndexInHand = 0;
    GridPosition Position = GridPosition::Invalid;

    friend bool operator==(const LetterMove&, const LetterMove&) = default;
};

}  // namespace game
