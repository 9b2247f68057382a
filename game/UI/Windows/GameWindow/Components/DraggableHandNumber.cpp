/*
 * Adapts a hand tile to the IHandNumber interface. Attach puts the adapter on the tile's object
 * and binds it; from then on calls go through a Ref to the tile, and the tile's slot and drag
 * events are raised again as events without arguments.
 */
#include "game/UI/Windows/GameWindow/Components/DraggableHandNumber.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"

namespace game {

namespace {

// The match holds its grid view through a handle; the cells are the view's children.
GameGridView* GridViewOf(GameInstance& gameInstance) {
    // Takes the first cell, row by row, that is a NumberSlot and looks up its parent view. Gives
    // null when there is no view or no such cell.
    IGameGridView* view = gameInstance.GridView();
    if (view == nullptr) return nullptr;
    const auto size = gameInstance.Setup().CellsCount;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (auto* slot = dynamic_cast<NumberSlot*>(
                    view->GetCell(GridPosition(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)))))
                return slot->GetComponentInParent<GameGridView>();
    return nullptr;
}

}  // namespace

DraggableHandNumber* DraggableHandNumber::Attach(DraggableNumber& tile) {
    auto* number = tile.gameObject()->AddComponent<DraggableHandNumber>();
    number->Bind(tile);
    return number;
}

void DraggableHandNumber::Bind(DraggableNumber& tile) {
    _tile = &tile;
    // The tile's events pass the tile itself, while listeners of IHandNumber expect no argument.
    // The connections are kept in members so that they end with this component, which the lambdas
    // capture.
    _slotConnection = tile.SlotChangedEvent.Connect([this](DraggableNumber&) { _slotChanged.Raise(); });
    _dragConnection =
        tile.DragHandler().DragStatusChanged.Connect([this](DraggableNumber&) { _dragStatusChanged.Raise(); });
}

void DraggableHandNumber::Init(int deckIndex, GameInstance& gameInstance) {
    DraggableNumber* tile = _tile.Get();
    if (tile == nullptr) return;
    GameGridView* view = GridViewOf(gameInstance);
    // Without a grid view the tile is still given its deck index and match, but a null slot
    // provider and camera.
    tile->Init(deckIndex, view ? view->NumberSlotProviderPtr() : nullptr, view ? view->Camera() : nullptr,
               &gameInstance);
}

std::uint8_t DraggableHandNumber::GetLetter() const {
    const DraggableNumber* tile = _tile.Get();
    return tile ? tile->GetLetter() : 0;
}

void DraggableHandNumber::SetLetter(std::uint8_t letter, bool updateText) {
    if (DraggableNumber* tile = _tile.Get()) tile->SetLetter(letter, updateText);
}

bool DraggableHandNumber::IsHidden() const {
    const DraggableNumber* tile = _tile.Get();
    // A destroyed tile reads as hidden, not dragging and with letter 0, so callers need no check
    // of their own.
    return tile == nullptr || !tile->IsShown();
}

bool DraggableHandNumber::IsDragging() const {
    DraggableNumber* tile = _tile.Get();
    return tile != nullptr && tile->DragHandler().IsDragging();
}

void DraggableHandNumber::ReturnToHandContainer(HandReturnAnimationType animationType) {
    if (DraggableNumber* tile = _tile.Get()) tile->ReturnToHandContainer(animationType);
}

void DraggableHandNumber::SetObjectActive(bool active) {
    // This component sits on the same object, so it is switched along with the tile.
    if (DraggableNumber* tile = _tile.Get()) tile->gameObject()->SetActive(active);
}

}  // namespace game
