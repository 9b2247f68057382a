/*
 * Keeps a set of tint flags for a cell and shows the strongest one through a single pooled view.
 * Adding or removing a flag changes the set first and then updates the view, which is taken when a
 * tint first needs it and returned when the set empties. Init must supply the pool before a tint
 * can show.
 */
#include "game/Game/GridView/CellSelectionAnimation.hpp"

#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "modules/core/Extensions/SystemEnumExt.hpp"

namespace game {

void CellSelectionAnimation::Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size) {
    _size = size;
    _selectorPool = poolsContainer.CellHighlightPool();
}

void CellSelectionAnimation::Resize(engine::Vector2 size) {
    _size = size;
    if (_selectorInstance) UpdateHighlightView();
}

void CellSelectionAnimation::AddHighlight(CellHighlightType type) {
    _highlightType = _highlightType | type;
    UpdateHighlightView();
}

void CellSelectionAnimation::RemoveHighlight(CellHighlightType type) {
    // From Selected with LineColumnSector (1 | 2 = 3), removing Selected leaves 2, so the cell
    // falls back to the sector tint. Removing a flag that is not set changes nothing.
    _highlightType = _highlightType & ~type;
    if (_highlightType != CellHighlightType::None) UpdateHighlightView();
    else ReleaseView();
}

void CellSelectionAnimation::Unhighlight() {
    if (_highlightType == CellHighlightType::None) return;
    _highlightType = CellHighlightType::None;
    ReleaseView();
}

void CellSelectionAnimation::UpdateHighlightView() {
    // Adding no flag to an empty set leaves nothing to show.
    if (_highlightType == CellHighlightType::None) return;
    if (!_selectorInstance) {
        auto* pool = _selectorPool.Get();
        if (pool == nullptr) return;
        _selectorInstance = pool->Get(transform());
    }
    CellHighlightView* view = _selectorInstance.Get();
    // The first flag found in priority order wins and ends the search. A new flag needs a place in
    // that array, or a cell carrying it alone would get a view that is not set up.
    for (CellHighlightType kind : HighlightPriority_) {
        if (!core::SystemEnumExt::HasFlag(_highlightType, kind)) continue;
        switch (kind) {
            case CellHighlightType::Selected:
            case CellHighlightType::DragTarget:
                view->Init(_size, _selectedColor, SortingElement::ActiveCellSelector);
                break;
            case CellHighlightType::SameNumber:
                view->Init(_size, _sameLetterColor, SortingElement::CellsIntersectionSelector);
                break;
            default: view->Init(_size, _sectorSelectedColor, SortingElement::CellsIntersectionSelector); break;
        }
        return;
    }
}

void CellSelectionAnimation::ReleaseView() {
    CellHighlightView* view = _selectorInstance.Get();
    // Emptied first, so the next tint takes a view from the pool again.
    _selectorInstance.Reset();
    if (view == nullptr) return;
    if (auto* pool = _selectorPool.Get()) pool->Release(view);
}

}  // namespace game
