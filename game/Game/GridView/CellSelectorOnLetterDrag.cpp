/*
 * Follows one dragged tile at a time and keeps at most one slot highlighted for it. OnDragStarted
 * subscribes OnDrag to the tile's drag event; each event turns the tile's world position into a
 * screen point, asks the provider for the slot there and moves the highlight. OnDragEnded undoes
 * both.
 */
#include "game/Game/GridView/CellSelectorOnLetterDrag.hpp"

#include "game/Game/GridView/INumberSlotProvider.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"

namespace game {

CellSelectorOnLetterDrag::CellSelectorOnLetterDrag(std::shared_ptr<const INumberSlotProvider> slotsProvider,
                                                   const engine::Camera* camera)
    : _slotsProvider(std::move(slotsProvider)), _camera(camera) {}

CellSelectorOnLetterDrag::~CellSelectorOnLetterDrag() { OnDragEnded(); }

void CellSelectorOnLetterDrag::OnDragStarted(IDraggableNumberInput& draggableNumber) {
    // Ends an earlier drag first, so its highlight does not stay behind when a new one starts.
    OnDragEnded();
    _draggableNumber = &draggableNumber;
    _dragToken = draggableNumber.OnLetterDragged().Connect([this](IDraggableNumberInput& tile) { OnDrag(tile); });
}

void CellSelectorOnLetterDrag::OnDrag(IDraggableNumberInput& draggableNumber) {
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(draggableNumber.WorldPosition());
    NumberSlot* slot = _slotsProvider->GetNumberSlot({screen.x, screen.y});
    if (slot == nullptr) {
        RemoveMark();
        return;
    }
    // Staying over the same slot must not add the highlight again.
    if (slot == _selectedSlot.Get()) return;
    RemoveMark();
    // Over a taken slot the old mark is already gone, so nothing is selected there.
    if (!slot->IsAvailable()) return;
    _selectedSlot = slot;
    slot->AddHighlight(CellHighlightType::DragTarget);
}

void CellSelectorOnLetterDrag::OnDragEnded() {
    if (_draggableNumber == nullptr) return;
    _dragToken.Disconnect();
    _draggableNumber = nullptr;
    RemoveMark();
}

void CellSelectorOnLetterDrag::RemoveMark() {
    if (NumberSlot* slot = _selectedSlot.Get()) slot->RemoveHighlight(CellHighlightType::DragTarget);
    _selectedSlot.Reset();
}

}  // namespace game
