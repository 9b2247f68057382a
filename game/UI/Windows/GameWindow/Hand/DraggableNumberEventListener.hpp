#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

// The touch area of one hand tile: its pointer events passed on as events, so the input states
// can listen to and leave them as they change. Its scale is the touch area's size relative to
// the tile (larger in the hand than on a cell), independent of the tile's own scale.
class DraggableNumberEventListener final : public engine::Component,
                                           public engine::IBeginDragHandler,
                                           public engine::IDragHandler,
                                           public engine::IEndDragHandler,
                                           public engine::IPointerDownHandler,
                                           public engine::IPointerUpHandler {
public:
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnBeginDragEvent;
    base::Event<engine::PointerEventData&> OnDragEvent;
    base::Event<engine::PointerEventData&> OnEndDragEvent;
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnPointerDownEvent;
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnPointerUpEvent;

    void OnBeginDrag(engine::PointerEventData& data) override { OnBeginDragEvent.Raise(*this, data); }
    void OnDrag(engine::PointerEventData& data) override { OnDragEvent.Raise(data); }
    void OnEndDrag(engine::PointerEventData& data) override { OnEndDragEvent.Raise(data); }
    void OnPointerDown(engine::PointerEventData& data) override { OnPointerDownEvent.Raise(*this, data); }
    void OnPointerUp(engine::PointerEventData& data) override { OnPointerUpEvent.Raise(*this, data); }

    engine::Vector3 Scale() const noexcept { return _scale; }
    void SetScale(engine::Vector3 scale) {
        _scale = scale;
        transform()->SetLocalScale(scale);
    }

private:
    engine::Vector3 _scale{1, 1, 1};
};

}  // namespace game
