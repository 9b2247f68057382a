#include "game/Game/Letters/DefaultLettersProvider.hpp"

#include "game/Game/Letters/LetterBankData.hpp"
#include "game/Game/Letters/LettersUtils.hpp"
#include "game/Game/Utils/ListExtensions.hpp"

namespace game {

std::vector<std::uint8_t> DefaultLettersProvider::GetRandomLetters(int neededLetters,
                                                                   std::vector<std::uint8_t>& availableLetters,
                                                                   PlayerType playerType) const {
    std::vector<std::uint8_t> added;
    LetterCounts inHand = _letterBank->GetLettersInHand(playerType);
    while (static_cast<int>(added.size()) < neededLetters && !availableLetters.empty()) {
        // Each refusal brings the candidates one closer to the number still needed; once they
        // meet, the limit gives way and the rest are all taken, so the draw is never short.
        if (LettersUtils::ShouldAddAllRemainingLetters(availableLetters, neededLetters, added)) {
            added.insert(added.end(), availableLetters.begin(), availableLetters.end());
            availableLetters.clear();
            break;
        }
        const std::uint8_t letter = ListExtensions::GetRandomElementAndRemoveFromList(availableLetters);
        if (LettersUtils::TryAddLetterToHand(inHand, letter)) added.push_back(letter);
    }
    return added;
}

}  // namespace game
