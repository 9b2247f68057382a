/*
 * Tells a highlight what to frame: one cell with the sign of its score, or a list of cells with
 * timing, both passed through one shared base type.
 */
#pragma once

#include <vector>

#include "base/Object.hpp"

namespace game {

class NumberSlot;

// What a frame goes round.
class IHighlightAnimationSettings : public virtual base::Object {};

// One scored cell.
class SingleCellHighlightSettings final : public IHighlightAnimationSettings {
public:
    // Just the sign is kept: a score of 3 gives true, while 0 and -1 both give false.
    SingleCellHighlightSettings(NumberSlot* cell, int score) : Cell(cell), IsPositiveScore(score > 0) {}
    NumberSlot* Cell;
    bool IsPositiveScore;
};

// A completed row, column or sector.
class MultipleCellsHighlightSettings final : public IHighlightAnimationSettings {
public:
    MultipleCellsHighlightSettings(std::vector<NumberSlot*> cells, float highlightDelay, bool isFastHighlight)
        : Cells(std::move(cells)), HighlightDelay(highlightDelay), IsFastHighlight(isFastHighlight) {}
    std::vector<NumberSlot*> Cells;
    float HighlightDelay;
    bool IsFastHighlight;
};

}  // namespace game
