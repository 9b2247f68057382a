#pragma once

#include "base/Object.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

// How a hand tile follows a drag: it leaves its cell and follows the pointer, and on release it
// lands in the free cell under it or flies back to the hand.
class IDraggableNumberDragHandler : public virtual base::Object {
public:
    virtual void StartDrag(engine::PointerEventData& eventData) = 0;
    virtual void HandleDrag(engine::PointerEventData& eventData) = 0;
    virtual void HandleEndDrag() = 0;
};

}  // namespace game
