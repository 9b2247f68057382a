#pragma once

#include <cstdint>

#include "game/Game/Grid/GridPosition.hpp"

namespace game {

// One cell of a grid. The grid owns it; its row, column and sector lists point to this same
// object, so a change of `IsFilled` is seen through all of them.
class GridCell {
public:
    GridCell(std::uint8_t revealedByDefaultValue, std::uint8_t correctNumber, GridPosition position)
        : _revealedByDefaultValue(revealedByDefaultValue),
          _correctNumber(correctNumber),
          _position(position),
          _isFilled(revealedByDefaultValue == correctNumber) {}

    std::uint8_t RevealedByDefaultValue() const { return _revealedByDefaultValue; }
    std::uint8_t CorrectNumber() const { return _correctNumber; }
    GridPosition Position() const { return _position; }

    bool IsFilled() const { return _isFilled; }
    bool IsNotFilled() const { return !_isFilled; }
    void SetIsFilled(bool isFilled) { _isFilled = isFilled; }

private:
    std::uint8_t _revealedByDefaultValue;
    std::uint8_t _correctNumber;
    GridPosition _position;
    bool _isFilled;
};

}  // namespace game
