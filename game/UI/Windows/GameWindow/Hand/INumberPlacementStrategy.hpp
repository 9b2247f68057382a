#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class INumberSlotProvider;
class NumberSlot;

// Decides which cell a released tile drops into.
class INumberPlacementStrategy {
public:
    virtual ~INumberPlacementStrategy() = default;
    // The cell the tile would drop into, or null.
    virtual NumberSlot* GetSlot() const = 0;
};

// The available cell under the tile itself (not under the finger, which is below it).
class DraggableNumberDefaultPlacement final : public INumberPlacementStrategy {
public:
    DraggableNumberDefaultPlacement(engine::RectTransform* numberTransform, const engine::Camera* camera,
                                    std::shared_ptr<const INumberSlotProvider> slotProvider);
    NumberSlot* GetSlot() const override;

private:
    engine::Ref<engine::RectTransform> _numberTransform;
    engine::Ref<const engine::Camera> _camera;
    std::shared_ptr<const INumberSlotProvider> _slotProvider;
};

}  // namespace game
