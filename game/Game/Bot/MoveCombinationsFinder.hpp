#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/Game/Bot/MoveCombinations.hpp"
#include "game/Game/Grid/GameGrid.hpp"

namespace game {

// Enumerates every way to lay a hand's tiles on cells whose correct number they carry.
class MoveCombinationsFinder {
public:
    // Each slot's options, in enumeration order: first 0xFFFF (not played) when empty moves are
    // enabled, then every unfilled cell of the slot's number, column by column. An empty slot
    // (0) has only the 0xFFFF option.
    std::vector<std::vector<std::uint16_t>> FindSlotOptions(const GameGrid& grid, std::span<const std::uint8_t> letters,
                                                            bool emptyMovesEnabled) const;

    // Every candidate: candidate c is c in mixed radix over the slots' option counts, slot 0 the
    // most significant digit, so candidate 0 plays nothing and the last slot changes fastest.
    // No candidates when some slot has no option. More candidates than an int can count is an
    // invalid-operation error.
    MoveCombinations Find(const GameGrid& grid, std::span<const std::uint8_t> letters, bool emptyMovesEnabled) const;
};

}  // namespace game
