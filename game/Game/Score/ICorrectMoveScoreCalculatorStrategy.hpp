#pragma once

#include <cstdint>
#include <span>

#include "base/Object.hpp"

namespace game {

class GameGrid;

// Where the points of a correct tile come from.
class ICorrectMoveScoreCalculatorStrategy : public virtual base::Object {
public:
    // Once before each calculation, with the grid as it was before the move and the encoded
    // positions of the tiles being scored.
    virtual void OnBeforeStartedCalculation(const GameGrid& gridBeforeTurn,
                                            std::span<const std::uint16_t> positions) = 0;
    // The points of a correct tile on that cell.
    virtual int GetScore(std::uint16_t encodedPosition) = 0;
};

}  // namespace game
