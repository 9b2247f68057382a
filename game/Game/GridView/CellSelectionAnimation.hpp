#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "game/Game/GridView/CellHighlightType.hpp"

namespace game {

class CellHighlightView;
class CellHighlightPool;
class GameViewPoolsContainer;

// The selection part of a cell view: it keeps the cell's set of tints and shows the one that
// matters most, through a pooled highlight view that exists exactly while the set is not empty.
class CellSelectionAnimation final : public engine::Component {
public:
    static constexpr std::array<CellHighlightType, 4> HighlightPriority_{
        CellHighlightType::Selected, CellHighlightType::DragTarget, CellHighlightType::SameNumber,
        CellHighlightType::LineColumnSector};

    void SetColors(engine::Color selectedColor, engine::Color sectorSelectedColor, engine::Color sameLetterColor) {
        _selectedColor = selectedColor;
        _sectorSelectedColor = sectorSelectedColor;
        _sameLetterColor = sameLetterColor;
    }

    void Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size);
    // A new cell size; a tint shown now takes it at once.
    void Resize(engine::Vector2 size);

    void AddHighlight(CellHighlightType type);
    void RemoveHighlight(CellHighlightType type);
    void Unhighlight();

    CellHighlightType HighlightType() const noexcept { return _highlightType; }
    CellHighlightView* SelectorInstance() const { return _selectorInstance.Get(); }

private:
    void UpdateHighlightView();
    void ReleaseView();

    engine::Color _selectedColor;
    engine::Color _sectorSelectedColor;
    engine::Color _sameLetterColor;
    engine::Ref<CellHighlightPool> _selectorPool;
    engine::Ref<CellHighlightView> _selectorInstance;
    CellHighlightType _highlightType = CellHighlightType::None;
    engine::Vector2 _size;
};

}  // namespace game
