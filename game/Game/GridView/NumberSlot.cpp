/*
 * Represents one cell of the board and turns the state of its GridCell into visuals by delegating
 * to a CellViewContent. Bind supplies the content and Init the cell, after which the slot is
 * either filled or empty, and both changes start from DisableAll. Listeners such as
 * GridCellSelector learn of a fill through OnFilledStateApplied. Calls that need a missing
 * content, or a missing part of it, are quietly dropped.
 */
#include "game/Game/GridView/NumberSlot.hpp"

#include <cmath>

#include "game/Game/GridView/CellHintAnimations.hpp"
#include "game/Game/GridView/CellSelectionAnimation.hpp"
#include "game/Game/GridView/CellViewContent.hpp"
#include "game/Game/GridView/FilledCellState.hpp"

namespace game {

void NumberSlot::Bind(CellViewContent* content) { _content = content; }

// The cell is kept by address and must outlive its use here. Content is initialised before the
// state is applied, because a filled cell sets up its filled visual at once. Such a cell also
// raises the fill event from within Init.
void NumberSlot::Init(engine::Vector2 size, engine::Rect cellTarget, const GridCell& cell,
                      GameViewPoolsContainer& poolsContainer, const GameInstance* gameInstance) {
    _size = size;
    _uiCellTarget = cellTarget;
    _cell = &cell;
    if (auto* content = _content.Get()) content->Init(poolsContainer, size, gameInstance);
    if (cell.IsFilled()) ApplyFilledState(false);
    else ApplyEmptyState();
}

// Changes only the measurements: the filled or empty state stays and no event is raised.
void NumberSlot::Resize(engine::Vector2 size, engine::Rect cellTarget) {
    _size = size;
    _uiCellTarget = cellTarget;
    if (auto* content = _content.Get()) content->Resize(size);
}

bool NumberSlot::IsHint() const {
    const auto* content = _content.Get();
    return content != nullptr && content->IsHint();
}

void NumberSlot::SetIsHint(bool value) {
    if (auto* content = _content.Get())
        if (auto* hints = content->HintAnimations()) hints->SetIsHint(value);
}

void NumberSlot::ApplyFilledState(bool animated) {
    DisableAll();
    auto* content = _content.Get();
    if (content != nullptr && _cell != nullptr) {
        // The filled visual is set up only if the content has none yet, and it is checked again
        // afterwards in case there still is none.
        if (content->FilledState() == nullptr) content->SetupFilledState();
        if (auto* state = content->FilledState()) state->Apply(_cell->CorrectNumber(), animated);
    }
    // Raised last, so listeners see the finished state, and raised even without content. They read
    // the cell itself, so it should already count as filled.
    OnFilledStateApplied.Raise(*this);
}

void NumberSlot::ApplyEmptyState() {
    DisableAll();
    // Must follow DisableAll, which sets the flag to false.
    _canPlaceLetter = true;
}

// Selection tints are left alone, so a selected cell keeps its highlight when it is filled.
void NumberSlot::DisableAll() {
    _canPlaceLetter = false;
    auto* content = _content.Get();
    if (content == nullptr) return;
    if (auto* hints = content->HintAnimations()) hints->Clear();
    if (auto* state = content->FilledState()) state->Disable();
}

void NumberSlot::AddHighlight(CellHighlightType type) {
    if (auto* content = _content.Get())
        if (auto* selection = content->SelectionAnimation()) selection->AddHighlight(type);
}

void NumberSlot::RemoveHighlight(CellHighlightType type) {
    if (auto* content = _content.Get())
        if (auto* selection = content->SelectionAnimation()) selection->RemoveHighlight(type);
}

void NumberSlot::Unhighlight() {
    if (auto* content = _content.Get())
        if (auto* selection = content->SelectionAnimation()) selection->Unhighlight();
}

CellHighlightType NumberSlot::Highlights() const {
    const auto* content = _content.Get();
    const auto* selection = content ? content->SelectionAnimation() : nullptr;
    return selection ? selection->HighlightType() : CellHighlightType::None;
}

// Without a filled visual the value is not remembered, so set it after the fill.
void NumberSlot::SetIsLastMove(bool value) {
    if (auto* content = _content.Get())
        if (auto* state = content->FilledState()) state->SetIsLastMove(value);
}

// Compares in world units around the slot's centre, edges included. With a centre at x = 1 and a
// width of 0.5, x from 0.75 to 1.25 is inside, so a point on a shared edge belongs to both
// neighbours.
bool NumberSlot::IsPointInside(engine::Vector2 point) const {
    const engine::Vector3 centre = transform()->position();
    return std::abs(point.x - centre.x) <= _size.x / 2 && std::abs(point.y - centre.y) <= _size.y / 2;
}

}  // namespace game
