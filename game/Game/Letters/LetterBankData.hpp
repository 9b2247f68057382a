#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/DefaultLettersProvider.hpp"
#include "game/Game/Letters/LetterCounts.hpp"
#include "game/Game/Letters/LetterHands.hpp"

namespace game {

// The tile bag of a match. It is never stored: at any moment it is the correct numbers of the
// unfilled cells minus the numbers held in both hands, so every change of the grid or a hand
// changes it at once. Reads the match's grid and hands, which outlive it.
class LetterBankData {
public:
    LetterBankData(const GameGrid& gameGrid, const game::LetterHands& letterHands);
    LetterBankData(const LetterBankData&) = delete;
    LetterBankData& operator=(const LetterBankData&) = delete;

    const game::LetterHands& LetterHands() const { return *_letterHands; }

    // The correct numbers of every unfilled cell, in the order the cells are enumerated.
    LetterCounts GetUnfilledLetters() const;
    // The non-zero numbers of one hand; a player without a hand is a key error.
    LetterCounts GetLettersInHand(PlayerType player) const;
    LetterCounts GetLettersInHands() const;

    // The bag as number -> count (what the tile bag popup shows).
    LetterCounts AvailableLettersNotInHandsDictionary() const;
    // The bag, one entry per tile; its length is the number of tiles left.
    std::vector<std::uint8_t> AvailableLettersNotInHands() const;

    // min(neededLetters, tiles in the bag) tiles drawn for the player; none from an empty bag.
    std::vector<std::uint8_t> GetRandomLetters(int neededLetters, PlayerType playerType) const;

private:
    const GameGrid* _gameGrid;
    const game::LetterHands* _letterHands;
    DefaultLettersProvider _lettersProvider;
};

}  // namespace game
