/*
 * Tracks one selected slot and keeps the tints around it in step with the board as cells get
 * filled. SetSelected first undoes the previous selection, then tints the new slot and, on
 * request, its row, column and sector. It also subscribes to the fill events of the slots, so
 * equal numbers light up as they appear. Tinted slots and event tokens are recorded as they are
 * added, and Deselect uses those records to undo everything.
 */
#include "game/Game/GridView/GridCellSelector.hpp"

#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"

namespace game {

GridCellSelector::GridCellSelector(const GameGrid& grid, GameGridView& gridView) : _grid(&grid), _gridView(&gridView) {}

// The handlers capture this, so they must be off the slots' events before the selector goes away.
// Tints are left as they are.
GridCellSelector::~GridCellSelector() {
    for (auto& [slot, token] : _fillHandlers)
        if (NumberSlot* live = slot.Get()) live->OnFilledStateApplied.Remove(token);
}

void GridCellSelector::SetSelected(NumberSlot* newSelectedSlot, bool shouldHighlightIntersections) {
    Deselect();
    _selectedSlot = newSelectedSlot;
    if (newSelectedSlot == nullptr) return;
    newSelectedSlot->AddHighlight(CellHighlightType::Selected);
    if (shouldHighlightIntersections) HighlightIntersections();
}

// The reset comes last because the cleanup still needs _selectedSlot to clear that slot's own
// tint.
void GridCellSelector::Deselect() {
    if (_selectedSlot) UnhighlightHighlightedSlots();
    _selectedSlot.Reset();
}

void GridCellSelector::Subscribe(NumberSlot& slot, base::Event<NumberSlot&>::Handler handler) {
    _fillHandlers.emplace_back(&slot, slot.OnFilledStateApplied.Add(std::move(handler)));
}

void GridCellSelector::HighlightIntersections() {
    NumberSlot* selected = _selectedSlot.Get();
    if (!_gridView) return;
    const GridPosition p = selected->Position();
    // The three units overlap, so a slot may be recorded twice. On a 9 by 9 board with 3 by 3
    // sectors they give 8 + 8 + 8 = 24 entries for 20 different cells.
    for (const CellList* unit : {&_grid->GetLine(p), &_grid->GetColumn(p), &_grid->GetSector(p)}) {
        for (const GridCell* cell : *unit) {
            if (cell->Position() == p) continue;
            NumberSlot& slot = _gridView->GetSlot(cell->Position());
            slot.AddHighlight(CellHighlightType::LineColumnSector);
            _highlightedSlots.emplace_back(&slot);
        }
    }

    // An empty selected cell has no equal numbers tinted, as that would give its answer away. The
    // scan waits until the cell is filled.
    if (selected->Cell().IsFilled()) HighlightSameNumber();
    else Subscribe(*selected, [this](NumberSlot&) { HighlightSameNumber(); });

    for (NumberSlot* slot : _gridView->NumberSlots()) {
        if (slot == selected) continue;
        Subscribe(*slot, [this](NumberSlot& filled) {
            NumberSlot* current = _selectedSlot.Get();
            // While the selected cell is empty, other fills are ignored here. They are not lost:
            // filling the selected cell later scans the whole board and finds them.
            if (current == nullptr || !current->Cell().IsFilled()) return;
            if (filled.Cell().CorrectNumber() != current->Cell().CorrectNumber()) return;
            filled.AddHighlight(CellHighlightType::SameNumber);
            _highlightedSlots.emplace_back(&filled);
        });
    }
}

void GridCellSelector::HighlightSameNumber() {
    NumberSlot* selected = _selectedSlot.Get();
    if (selected == nullptr || !_gridView) return;
    const std::uint8_t number = selected->Cell().CorrectNumber();
    for (NumberSlot* slot : _gridView->NumberSlots()) {
        if (slot == selected || !slot->Cell().IsFilled() || slot->Cell().CorrectNumber() != number) continue;
        slot->AddHighlight(CellHighlightType::SameNumber);
        _highlightedSlots.emplace_back(slot);
    }
}

// Walks both records and then empties them, so a second call finds no handlers or recorded slots
// left to undo. Slots whose reference no longer resolves are skipped.
void GridCellSelector::UnhighlightHighlightedSlots() {
    for (auto& [slot, token] : _fillHandlers)
        if (NumberSlot* live = slot.Get()) live->OnFilledStateApplied.Remove(token);
    _fillHandlers.clear();
    if (NumberSlot* selected = _selectedSlot.Get()) selected->Unhighlight();
    for (const auto& slot : _highlightedSlots)
        if (NumberSlot* live = slot.Get()) live->Unhighlight();
    _highlightedSlots.clear();
}

}  // namespace game
