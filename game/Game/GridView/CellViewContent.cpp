/*
 * Passes size and shared resources on to the parts of a cell view. Bind stores the hint and
 * selection parts, Init gives them the pools and the size, and SetupFilledState later takes the
 * filled look from a pool with the same remembered size and match. The order Bind, Init,
 * SetupFilledState matters, because the later steps use what the earlier ones stored.
 */
#include "game/Game/GridView/CellViewContent.hpp"

#include "game/Game/GridView/CellHintAnimations.hpp"
#include "game/Game/GridView/CellSelectionAnimation.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"

namespace game {

void CellViewContent::Bind(CellHintAnimations* hintAnimations, CellSelectionAnimation* selectionAnimation) {
    _cellHintAnimations = hintAnimations;
    _cellSelectionAnimation = selectionAnimation;
}

void CellViewContent::Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size,
                           const GameInstance* gameInstance) {
    _poolsContainer = &poolsContainer;
    _size = size;
    // Kept for a filled state set up or resized later; only the pointer is stored, so the match
    // must outlive its use here.
    _gameInstance = gameInstance;
    if (auto* hints = _cellHintAnimations.Get()) hints->Init(poolsContainer, size);
    if (auto* selection = _cellSelectionAnimation.Get()) selection->Init(poolsContainer, size);
}

void CellViewContent::Resize(engine::Vector2 size) {
    _size = size;
    if (auto* hints = _cellHintAnimations.Get()) hints->Resize(size);
    if (auto* selection = _cellSelectionAnimation.Get()) selection->Resize(size);
    if (auto* state = _filledState.Get()) state->Init(size, _gameInstance);
}

void CellViewContent::SetupFilledState() {
    auto* pools = _poolsContainer.Get();
    auto* pool = pools ? pools->CellFilledStatePool() : nullptr;
    // Before Init there are no pools, so the call leaves FilledState as it was.
    if (pool == nullptr) return;
    FilledCellState* state = pool->Get(transform(), true);
    state->Init(_size, _gameInstance);
    _filledState = state;
}

CellHintAnimations* CellViewContent::HintAnimations() const { return _cellHintAnimations.Get(); }
CellSelectionAnimation* CellViewContent::SelectionAnimation() const { return _cellSelectionAnimation.Get(); }
FilledCellState* CellViewContent::FilledState() const { return _filledState.Get(); }

bool CellViewContent::IsHint() const {
    const auto* hints = _cellHintAnimations.Get();
    return hints != nullptr && hints->IsHint();
}

}  // namespace game
