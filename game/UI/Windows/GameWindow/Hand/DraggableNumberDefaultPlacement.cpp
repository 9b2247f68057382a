/*
 * Finds the cell a tile would drop into, by projecting the tile's own position, not the pointer's,
 * to the screen and asking the slot provider what lies there.
 */
#include "game/Game/GridView/INumberSlotProvider.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/UI/Windows/GameWindow/Hand/INumberPlacementStrategy.hpp"

namespace game {

DraggableNumberDefaultPlacement::DraggableNumberDefaultPlacement(
    engine::RectTransform* numberTransform, const engine::Camera* camera,
    std::shared_ptr<const INumberSlotProvider> slotProvider)
    : _numberTransform(numberTransform), _camera(camera), _slotProvider(std::move(slotProvider)) {}

NumberSlot* DraggableNumberDefaultPlacement::GetSlot() const {
    const engine::RectTransform* number = _numberTransform.Get();
    const engine::Camera* camera = _camera.Get();
    if (number == nullptr || camera == nullptr || _slotProvider == nullptr) return nullptr;
    const engine::Vector3 screen = camera->WorldToScreenPoint(number->position());
    NumberSlot* slot = _slotProvider->GetNumberSlot({screen.x, screen.y});
    // An occupied or otherwise unavailable cell counts as no cell, so callers need only one null
    // check.
    return slot != nullptr && slot->IsAvailable() ? slot : nullptr;
}

}  // namespace game
