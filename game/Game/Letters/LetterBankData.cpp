/*
 * Works out the tile bag afresh on request: counts over the unfilled cells, less the counts over
 * the hands, unpacked into a flat list for the provider to draw from. The order in which the grid
 * enumerates its cells sets the order of that list.
 */
#include "game/Game/Letters/LetterBankData.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "game/Game/Letters/LettersUtils.hpp"

namespace game {

// The provider keeps the address of this object, so a copied bank would hold a provider still
// reading the source's hands.
LetterBankData::LetterBankData(const GameGrid& gameGrid, const game::LetterHands& letterHands)
    : _gameGrid(&gameGrid), _letterHands(&letterHands), _lettersProvider(*this) {}

LetterCounts LetterBankData::GetUnfilledLetters() const {
    LetterCounts counts;
    for (const GridCell& cell : *_gameGrid)
        if (cell.IsNotFilled()) counts.Add(cell.CorrectNumber(), 1);
    return counts;
}

LetterCounts LetterBankData::GetLettersInHand(PlayerType player) const {
    const auto it = _letterHands->find(player);
    if (it == _letterHands->end()) throw base::KeyNotFoundException();
    LetterCounts counts;
    for (std::uint8_t number : it->second)
        if (number != 0) counts.Add(number, 1);
    return counts;
}

LetterCounts LetterBankData::GetLettersInHands() const {
    LetterCounts counts;
    for (const auto& [player, hand] : *_letterHands)
        for (const LetterCounts::Entry& entry : GetLettersInHand(player)) counts.Add(entry.Number, entry.Count);
    return counts;
}

LetterCounts LetterBankData::AvailableLettersNotInHandsDictionary() const {
    // With unfilled cells needing 5, 5 and 7 and one 5 held, 5:2, 7:1 becomes 5:1, 7:1.
    LetterCounts available = GetUnfilledLetters();
    LettersUtils::LettersSubtraction(available, GetLettersInHands());
    return available;
}

std::vector<std::uint8_t> LetterBankData::AvailableLettersNotInHands() const {
    return LettersUtils::UnpackLetters(AvailableLettersNotInHandsDictionary());
}

std::vector<std::uint8_t> LetterBankData::GetRandomLetters(int neededLetters, PlayerType playerType) const {
    std::vector<std::uint8_t> bag = AvailableLettersNotInHands();
    if (bag.empty()) return {};
    // Without this cap, asking for 7 from a bag of 3 would never meet the provider's take-the-rest
    // test, and refused tiles would be lost.
    const int count = std::min(neededLetters, static_cast<int>(bag.size()));
    return _lettersProvider.GetRandomLetters(count, bag, playerType);
}

}  // namespace game
