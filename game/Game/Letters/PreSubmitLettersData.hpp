#pragma once

#include <vector>

#include "game/Game/Grid/GridPosition.hpp"

namespace game {

// Where each hand slot's tile lies on the grid before the move is submitted; `Invalid` for a
// tile still in the hand.
class PreSubmitLettersData {
public:
    explicit PreSubmitLettersData(int handSize);

    std::vector<GridPosition>& LetterPositionsOnGrid() { return _letterPositionsOnGrid; }
    const std::vector<GridPosition>& LetterPositionsOnGrid() const { return _letterPositionsOnGrid; }

    void Reset();

private:
    std::vector<GridPosition> _letterPositionsOnGrid;
};

}  // namespace game
