/*
 * Keeps one position per hand slot; resetting overwrites the entries but not the length, so slot
 * indexes stay valid.
 */
#include "game/Game/Letters/PreSubmitLettersData.hpp"

#include <algorithm>
#include <cstddef>

namespace game {

PreSubmitLettersData::PreSubmitLettersData(int handSize)
    : _letterPositionsOnGrid(static_cast<std::size_t>(std::max(handSize, 0)), GridPosition::Invalid) {}

void PreSubmitLettersData::Reset() {
    std::fill(_letterPositionsOnGrid.begin(), _letterPositionsOnGrid.end(), GridPosition::Invalid);
}

}  // namespace game
