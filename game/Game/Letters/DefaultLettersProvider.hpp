#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/PlayerType.hpp"

namespace game {

class LetterBankData;

// Draws tiles for a hand from the bag it belongs to.
class DefaultLettersProvider {
public:
    explicit DefaultLettersProvider(const LetterBankData& letterBank) : _letterBank(&letterBank) {}

    // Draws up to `neededLetters` tiles at random out of `availableLetters` (which it consumes),
    // refusing a third tile of one number in the player's hand unless the tiles left are exactly
    // as many as are still needed. Returns them in the order drawn.
    std::vector<std::uint8_t> GetRandomLetters(int neededLetters, std::vector<std::uint8_t>& availableLetters,
                                               PlayerType playerType) const;

private:
    const LetterBankData* _letterBank;
};

}  // namespace game
