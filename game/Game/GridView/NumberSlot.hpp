#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Grid/GridCell.hpp"
#include "game/Game/GridView/CellHighlightType.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"

namespace game {

class CellViewContent;
class GameViewPoolsContainer;

// One cell of the grid view: where hand tiles are dropped, and the holder of the cell's looks
// (filled number, hint, highlights).
class NumberSlot final : public engine::Component, public INumberSlot {
public:
    base::Event<NumberSlot&> OnFilledStateApplied;

    void Bind(CellViewContent* content);

    void Init(engine::Vector2 size, engine::Rect cellTarget, const GridCell& cell,
              GameViewPoolsContainer& poolsContainer, const GameInstance* gameInstance);

    // The cell moved to a new place on the screen: its size and landing rect change, what lies
    // on it and what it shows stay.
    void Resize(engine::Vector2 size, engine::Rect cellTarget);

    const GridCell& Cell() const { return *_cell; }
    bool HasCell() const noexcept { return _cell != nullptr; }
    bool IsEnabled() const noexcept { return _isEnabled; }
    void SetIsEnabled(bool value) { _isEnabled = value; }
    // Where a hand tile lying on the cell is parented, on the game window's canvas; null until
    // the game screen's layout gives the cell one.
    CellUiTarget* UiCellTarget() const { return _cellUiTarget.Get(); }
    void SetUiCellTarget(CellUiTarget* target) { _cellUiTarget = target; }
    // The target rectangle the layout computed for the cell.
    engine::Rect UiCellTargetRect() const noexcept { return _uiCellTarget; }
    IDraggableNumber* CurrentNumber() const noexcept { return _currentNumber; }
    void SetCurrentNumber(IDraggableNumber* number) { _currentNumber = number; }
    bool CanPlaceLetter() const noexcept { return _canPlaceLetter; }
    engine::Vector2 Size() const noexcept { return _size; }

    bool IsAvailable() const { return _isEnabled && _canPlaceLetter && _currentNumber == nullptr; }
    GridPosition Position() const override { return _cell ? _cell->Position() : GridPosition::Invalid; }
    bool IsHint() const;
    void SetIsHint(bool value);
    CellViewContent* Content() const { return _content.Get(); }

    void ApplyFilledState(bool animated);
    void ApplyEmptyState();
    void DisableAll();

    void AddHighlight(CellHighlightType type);
    void RemoveHighlight(CellHighlightType type);
    void Unhighlight();
    CellHighlightType Highlights() const;

    // Forwarded to the filled state when there is one.
    void SetIsLastMove(bool value);

    // A world point in the slot's rectangle (centred on the slot, of its size); edges count.
    bool IsPointInside(engine::Vector2 point) const;

private:
    engine::Ref<CellViewContent> _content;
    const GridCell* _cell = nullptr;
    bool _isEnabled = true;
    engine::Rect _uiCellTarget;
    engine::Ref<CellUiTarget> _cellUiTarget;
    IDraggableNumber* _currentNumber = nullptr;
    bool _canPlaceLetter = false;
    engine::Vector2 _size;
};

}  // namespace game
