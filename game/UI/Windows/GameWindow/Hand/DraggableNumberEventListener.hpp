#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

// The pointer events of one hand tile, passed on as events so the input states can listen to
// and leave them as they change.
class DraggableNumberEventListener final : public engine::Component,
                                           public engine::IPointerDownHandler,
                                           public engine::IPointerUpHandler,
                                           public engine::IBeginDragHandler,
                                           public engine::IDragHandler,
                                           public engine::IEndDragHandler {
public:
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnPointerDownEvent;
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnPointerUpEvent;
    base::Event<DraggableNumberEventListener&, engine::PointerEventData&> OnBeginDragEvent;
    base::Event<engine::PointerEventData&> OnDragEvent;
    base::Event<engine::PointerEventData&> OnEndDragEvent;

    void OnPointerDown(engine::PointerEventData& data) override { OnPointerDownEvent.Raise(*this, data); }
    void OnPointerUp(engine::PointerEventData& data) override { OnPointerUpEvent.Raise(*this, data); }
    void OnBeginDrag(engine::PointerEventData& data) override { OnBeginDragEvent.Raise(*this, data); }
    void OnDrag(engine::PointerEventData& data) override { OnDragEvent.Raise(data); }
    void OnEndDrag(engine::PointerEventData& data) override { OnEndDragEvent.Raise(data); }
};

}  // namespace game
