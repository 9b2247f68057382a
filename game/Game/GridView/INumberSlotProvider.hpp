#pragma once

#include "base/Object.hpp"
#include "engine/core/Math.hpp"

namespace game {

class NumberSlot;

// Finds the grid cell under a screen point; hand tiles find their drop cell through it.
class INumberSlotProvider : public virtual base::Object {
public:
    virtual NumberSlot* GetNumberSlot(engine::Vector2 screenPoint) const = 0;
};

}  // namespace game
