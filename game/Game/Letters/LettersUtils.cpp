/*
 * Subtraction edits the counts in place, so surviving numbers keep their order for unpacking.
 */
#include "game/Game/Letters/LettersUtils.hpp"

namespace game {

void LettersUtils::LettersSubtraction(LetterCounts& left, const LetterCounts& right) {
    for (const LetterCounts::Entry& entry : right) LetterSubtraction(left, entry.Number, entry.Count);
}

void LettersUtils::LetterSubtraction(LetterCounts& letterVector, std::uint8_t letter, int count) {
    // A number held but absent from the left side is skipped, so no negative entry appears.
    if (!letterVector.Contains(letter)) return;
    const int left = letterVector.Count(letter) - count;
    // Taking 1 from 5:2 leaves 5:1; taking 2 or more drops the entry instead of storing zero.
    if (left < 1) letterVector.Remove(letter);
    else letterVector.Set(letter, left);
}

bool LettersUtils::TryAddLetterToHand(LetterCounts& lettersCountInHand, std::uint8_t letter) {
    const int count = lettersCountInHand.Count(letter);
    // Counts of 0 and 1 go up by one; at 2 the count stays and the tile is refused.
    if (count <= MaxSameLettersInHandCount - 1) lettersCountInHand.Set(letter, count + 1);
    return count < MaxSameLettersInHandCount;
}

bool LettersUtils::ShouldAddAllRemainingLetters(const std::vector<std::uint8_t>& availableLetters, int lettersToAdd,
                                                const std::vector<std::uint8_t>& addedLetters) {
    // Signed arithmetic keeps the difference negative, not hugely positive, if more were added
    // than needed.
    return static_cast<long long>(availableLetters.size()) ==
           static_cast<long long>(lettersToAdd) - static_cast<long long>(addedLetters.size());
}

std::vector<std::uint8_t> LettersUtils::UnpackLetters(const LetterCounts& letterVector) {
    std::vector<std::uint8_t> letters;
    for (const LetterCounts::Entry& entry : letterVector)
        for (int i = 0; i < entry.Count; ++i) letters.push_back(entry.Number);
    return letters;
}

}  // namespace game
