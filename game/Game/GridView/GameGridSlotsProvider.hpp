#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "game/Game/GridView/INumberSlotProvider.hpp"
#include "game/Game/GridView/NumberSlot.hpp"

namespace game {

// The slot under a screen point: first a test against the grid's normalized screen rectangle,
// then the slots' own world rectangles through the camera.
class GameGridSlotsProvider final : public INumberSlotProvider {
public:
    // `gridScreenRect` is normalized (fractions of the screen): bottom-left corner and size.
    void Init(engine::Rect gridScreenRect, const engine::Camera* camera, std::span<NumberSlot* const> numberSlots);

    NumberSlot* GetNumberSlot(engine::Vector2 screenPoint) const override;
    // Edges count as inside.
    bool IsPointInsideField(engine::Vector2 normalizedScreenPoint) const;
    NumberSlot* FindSlotByScreenPoint(engine::Vector2 screenPoint) const;

    engine::Vector2 GameFieldBottomLeftCorner() const noexcept { return _gameFieldBottomLeftCorner; }
    engine::Vector2 GameFieldTopRightCorner() const noexcept { return _gameFieldTopRightCorner; }

private:
    engine::Ref<const engine::Camera> _camera;
    engine::Rect _gridScreenRect;
    std::vector<engine::Ref<NumberSlot>> _numberSlots;
    engine::Vector2 _gameFieldBottomLeftCorner;
    engine::Vector2 _gameFieldTopRightCorner;
};

}  // namespace game
