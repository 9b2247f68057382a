/*
 * Declares a component driven by the event system's begin, drag and end callbacks, which share the
 * plane, offset and flag set when a drag begins.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// A UI element that follows the pointer while it is dragged, on the plane of its canvas.
class DraggableElement final : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    bool IsDragging() const noexcept { return _isDragging; }

protected:
    void Start() override;

private:
    // Writes the world point under `screenPoint` and returns true; on false `world` is left
    // untouched.
    [[nodiscard]] bool PointerOnPlane(engine::Vector2 screenPoint, engine::Vector3& world) const;

    bool _isInitialized = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _draggingPlane;
    bool _isDragging = false;
    // World-space vector from the pointer to the element's position, fixed when the drag begins.
    engine::Vector3 _offset;
};

}  // namespace game
