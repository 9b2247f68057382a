/*
 * Carries the data of one guided drop as plain fields, with accessors that turn the signed cell
 * pairs into grid positions. The fields are filled from outside and read through the accessors, so
 * the narrowing conversion happens in one place, `ToPosition`.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

enum class ComboHighlightAnimationDirection : std::int32_t { None = 0, TopToBottom = 1, LeftToRight = 2 };

// One guided drop of the first match: which hand tile goes into which cell, where its tooltip
// stands and which row, column or sector it shows off.
struct MoveTutorialSettings {
    // (column, row) pairs.
    Vector2Int _tooltipPosition;
    Vector2Int _targetNumberPosition;
    std::int32_t _numberInHandIndex = 0;
    std::vector<Vector2Int> _highlightedCombinations;
    engine::Color _highlightBackgroundColor = engine::Color::Clear();
    engine::Color _highlightBorderColor = engine::Color::White();
    ComboHighlightAnimationDirection _highlightAnimationDirection = ComboHighlightAnimationDirection::None;

    // Each coordinate is cut down to eight bits with x passed first, so {3, 7} becomes column 3,
    // row 7. Both values must lie between 0 and 255, since a larger one wraps silently: 256 would
    // turn into 0.
    static GridPosition ToPosition(Vector2Int cell) {
        return GridPosition(static_cast<std::uint8_t>(cell.x), static_cast<std::uint8_t>(cell.y));
    }
    GridPosition TooltipPosition() const { return ToPosition(_tooltipPosition); }
    GridPosition TargetNumberPosition() const { return ToPosition(_targetNumberPosition); }
    std::int32_t NumberInHandIndex() const { return _numberInHandIndex; }
    // Builds a new list on every call, in the order of the stored cells; an empty setting gives an
    // empty list.
    std::vector<GridPosition> HighlightedCombination() const {
        std::vector<GridPosition> cells;
        cells.reserve(_highlightedCombinations.size());
        for (Vector2Int cell : _highlightedCombinations) cells.push_back(ToPosition(cell));
        return cells;
    }
    engine::Color HighlightBackgroundColor() const { return _highlightBackgroundColor; }
    engine::Color HighlightBorderColor() const { return _highlightBorderColor; }
    ComboHighlightAnimationDirection HighlightAnimationDirection() const { return _highlightAnimationDirection; }
};

}  // namespace game
