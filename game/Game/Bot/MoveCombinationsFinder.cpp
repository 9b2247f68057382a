/*
 * Matches each tile in the hand with the open cells whose correct number equals it, then can
 * expand those per-slot lists into a table of every combination. CandidateSearch uses the lists
 * alone and walks the same order, last slot fastest, without the table.
 */
#include "game/Game/Bot/MoveCombinationsFinder.hpp"

#include <cstddef>
#include <limits>

#include "base/Exceptions.hpp"

namespace game {

std::vector<std::vector<std::uint16_t>> MoveCombinationsFinder::FindSlotOptions(const GameGrid& grid,
                                                                                std::span<const std::uint8_t> letters,
                                                                                bool emptyMovesEnabled) const {
    std::vector<std::vector<std::uint16_t>> options(letters.size());
    for (std::size_t slot = 0; slot < letters.size(); ++slot) {
        std::vector<std::uint16_t>& list = options[slot];
        // Added before any cell, so option 0 of each slot means unplayed and candidate 0 is the
        // pass.
        if (emptyMovesEnabled) list.push_back(EncodedPositionHelper::EncodedEmptyMove);
        // An empty slot matches no cell. Without empty moves its list stays empty, and Find then
        // returns no candidates at all.
        if (letters[slot] == 0) continue;
        for (const GridCell& cell : grid)
            if (cell.IsNotFilled() && cell.CorrectNumber() == letters[slot]) list.push_back(cell.Position().Encoded());
    }
    return options;
}

MoveCombinations MoveCombinationsFinder::Find(const GameGrid& grid, std::span<const std::uint8_t> letters,
                                              bool emptyMovesEnabled) const {
    const auto options = FindSlotOptions(grid, letters, emptyMovesEnabled);
    const int slots = static_cast<int>(options.size());
    std::size_t count = 1;
    for (const auto& list : options) {
        // One slot without options makes the product zero; leaving here also keeps the divisions
        // below from dividing by zero.
        if (list.empty()) return MoveCombinations(0, slots, {});
        count *= list.size();
        // Checked after each factor, because the table counts its candidates in an int.
        if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw base::InvalidOperationException("The hand has too many candidate moves to list.");
    }

    std::vector<std::uint16_t> positions(count * options.size());
    // The stride is how many consecutive candidates share one option of the slot. Lists of 2 and 3
    // options give 6 candidates with strides 3 and 1, so candidate 4 takes option 4 / 3 = 1 of the
    // first slot and 4 % 3 = 1 of the second.
    std::size_t stride = count;
    for (std::size_t slot = 0; slot < options.size(); ++slot) {
        const std::size_t optionsCount = options[slot].size();
        stride /= optionsCount;
        for (std::size_t c = 0; c < count; ++c)
            positions[c * options.size() + slot] = options[slot][(c / stride) % optionsCount];
    }
    return MoveCombinations(static_cast<int>(count), slots, std::move(positions));
}

}  // namespace game
