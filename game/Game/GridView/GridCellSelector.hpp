#pragma once

#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Grid/GameGrid.hpp"

namespace game {

class GameGridView;
class NumberSlot;

// The selected cell of the match and the tints it spreads: its row, column and sector, and,
// once it is filled, the other cells filled with its number.
class GridCellSelector {
public:
    GridCellSelector(const GameGrid& grid, GameGridView& gridView);
    ~GridCellSelector();
    GridCellSelector(const GridCellSelector&) = delete;
    GridCellSelector& operator=(const GridCellSelector&) = delete;

    NumberSlot* SelectedSlot() const { return _selectedSlot.Get(); }
    void SetSelected(NumberSlot* newSelectedSlot, bool shouldHighlightIntersections);
    void Deselect();

private:
    void HighlightIntersections();
    void HighlightSameNumber();
    void UnhighlightHighlightedSlots();
    void Subscribe(NumberSlot& slot, base::Event<NumberSlot&>::Handler handler);

    const GameGrid* _grid;
    engine::Ref<GameGridView> _gridView;
    std::vector<engine::Ref<NumberSlot>> _highlightedSlots;
    engine::Ref<NumberSlot> _selectedSlot;
    std::vector<std::pair<engine::Ref<NumberSlot>, base::EventToken>> _fillHandlers;
};

}  // namespace game
