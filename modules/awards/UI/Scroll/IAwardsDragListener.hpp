#pragma once

#include "base/Object.hpp"
#include "engine/ui/EventSystem.hpp"

namespace awards {

// What a list hands its horizontal drags to besides the page strip: the tab switcher listening to
// swipes. A scene component implements it, so the list can hold it by a weak handle.
class IAwardsDragListener : public virtual base::Object {
public:
    virtual void OnBeginDrag(engine::PointerEventData& data) = 0;
    virtual void OnDrag(engine::PointerEventData& data) = 0;
    virtual void OnEndDrag(engine::PointerEventData& data) = 0;
};

}  // namespace awards
