/*
 * Answers with a slot or null for a point in screen pixels, from the layout last given to Init.
 * Init must be called again whenever the board moves, since the field's corners are copied here
 * and not read from the grid.
 */
#include "game/Game/GridView/GameGridSlotsProvider.hpp"

#include "engine/core/Screen.hpp"

namespace game {

void GameGridSlotsProvider::Init(engine::Rect gridScreenRect, const engine::Camera* camera,
                                 std::span<NumberSlot* const> numberSlots) {
    _gridScreenRect = gridScreenRect;
    _camera = camera;
    _numberSlots.assign(numberSlots.begin(), numberSlots.end());
    _gameFieldBottomLeftCorner = {gridScreenRect.x, gridScreenRect.y};
    _gameFieldTopRightCorner = {gridScreenRect.x + gridScreenRect.width, gridScreenRect.y + gridScreenRect.height};
}

NumberSlot* GameGridSlotsProvider::GetNumberSlot(engine::Vector2 screenPoint) const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A screen without a size would make the division below meaningless.
    if (width <= 0 || height <= 0) return nullptr;
    // On a 1000 by 2000 screen the point (500, 600) becomes (0.5, 0.3), which lies in a field from
    // (0.1, 0.2) to (0.9, 0.6).
    if (!IsPointInsideField({screenPoint.x / width, screenPoint.y / height})) return nullptr;
    return FindSlotByScreenPoint(screenPoint);
}

bool GameGridSlotsProvider::IsPointInsideField(engine::Vector2 p) const {
    return p.x >= _gameFieldBottomLeftCorner.x && p.x <= _gameFieldTopRightCorner.x &&
           p.y >= _gameFieldBottomLeftCorner.y && p.y <= _gameFieldTopRightCorner.y;
}

NumberSlot* GameGridSlotsProvider::FindSlotByScreenPoint(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // The first hit wins; a slot that no longer exists is skipped.
    for (const auto& ref : _numberSlots)
        if (NumberSlot* slot = ref.Get(); slot && slot->IsPointInside({world.x, world.y})) return slot;
    return nullptr;
}

}  // namespace game
