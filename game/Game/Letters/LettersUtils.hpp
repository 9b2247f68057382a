#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/Letters/LetterCounts.hpp"

namespace game {

// Multiset operations of the bag and the two-of-a-number rule of a hand.
class LettersUtils {
public:
    LettersUtils() = delete;

    static constexpr int MaxSameLettersInHandCount = 2;

    // For every number of `right`, takes its count off `left`; entries that fall below 1 go.
    static void LettersSubtraction(LetterCounts& left, const LetterCounts& right);
    static void LetterSubtraction(LetterCounts& letterVector, std::uint8_t letter, int count);
    // Counts the number into the hand when it holds fewer than two of it; true when it did.
    [[nodiscard]] static bool TryAddLetterToHand(LetterCounts& lettersCountInHand, std::uint8_t letter);
    // True when the tiles still available are exactly as many as are still needed.
    static bool ShouldAddAllRemainingLetters(const std::vector<std::uint8_t>& availableLetters, int lettersToAdd,
                                             const std::vector<std::uint8_t>& addedLetters);
    // Each number `count` times, in the multiset's order.
    static std::vector<std::uint8_t> UnpackLetters(const LetterCounts& letterVector);
};

}  // namespace game
