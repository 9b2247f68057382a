/*
 * Moves a UI element with the pointer: the begin step finds the canvas plane and records the grab
 * offset, each drag step places the element at pointer plus offset, and the end step clears the
 * flag. `Start` must have found a rect transform first, or no drag begins.
 */
#include "game/UI/Utils/DraggableElement.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace game {

void DraggableElement::Start() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    _isInitialized = _rectTransform.Get() != nullptr;
}

bool DraggableElement::PointerOnPlane(engine::Vector2 screenPoint, engine::Vector3& world) const {
    const engine::RectTransform* plane = _draggingPlane.Get();
    if (plane == nullptr) return false;
    const auto* canvas = plane->GetComponent<engine::Canvas>();
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *plane, screenPoint, canvas ? canvas->eventCamera() : nullptr);
    if (!local) return false;
    world = plane->TransformPoint({local->x, local->y, 0});
    return true;
}

void DraggableElement::OnBeginDrag(engine::PointerEventData& data) {
    if (!_isInitialized || !_rectTransform) return;
    // The search starts at the parent, so a canvas on the element itself is not taken as the
    // plane.
    auto* canvas = gameObject()->parent() ? gameObject()->parent()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas == nullptr) return;
    _draggingPlane = dynamic_cast<engine::RectTransform*>(canvas->transform());
    engine::Vector3 pointer;
    if (!PointerOnPlane(data.position, pointer)) return;
    _isDragging = true;
    // Keeps the grabbed spot under the pointer: an element at x 100 grabbed at 90 has offset 10,
    // so a pointer at 120 puts it at 130.
    _offset = _rectTransform->position() - pointer;
    _rectTransform->SetPosition(pointer + _offset);
}

void DraggableElement::OnDrag(engine::PointerEventData& data) {
    if (!_isDragging || !_rectTransform) return;
    engine::Vector3 pointer;
    if (PointerOnPlane(data.position, pointer)) _rectTransform->SetPosition(pointer + _offset);
}

void DraggableElement::OnEndDrag(engine::PointerEventData&) { _isDragging = false; }

}  // namespace game
