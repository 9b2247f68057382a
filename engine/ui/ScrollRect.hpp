#pragma once

#include <optional>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// A viewport onto a larger content rectangle that the pointer drags. After a drag the content
// coasts (inertia) and slows by `decelerationRate` per second; out of bounds it springs back
// (elastic), stops at the edge (clamped) or goes anywhere (unrestricted). A drag across the
// directions this view scrolls in goes to the nearest scroll view above that takes it.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // Defaults to the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const noexcept { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const noexcept { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const noexcept { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const noexcept { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value > 0 ? value : 0.001f; }
    bool inertia() const noexcept { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // The fraction of the speed kept after one second, 0..1.
    float decelerationRate() const noexcept { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = mathf::Clamp01(value); }
    float scrollSensitivity() const noexcept { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    // Canvas units per second.
    Vector2 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }

    // 0 at the left/bottom end, 1 at the right/top end; set values are clamped for clamped views.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    bool isDragging() const noexcept { return dragging_; }

    base::Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // With forwarding on, the drag and wheel events the event system sends here are left to a
    // controller beside the view, which passes on the ones it wants through the Process calls.
    bool forwardsEvents() const noexcept { return forwardsEvents_; }
    void SetForwardsEvents(bool value) { forwardsEvents_ = value; }
    void ProcessInitializePotentialDrag(PointerEventData& data);
    void ProcessBeginDrag(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessEndDrag(PointerEventData& data);
    void ProcessScroll(PointerEventData& data);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    std::optional<Vector2> LocalCursor(const PointerEventData& data) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Vector2 velocity_{};
    bool dragging_ = false;
    bool forwardsEvents_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 previousPosition_{};
    Vector2 springVelocity_{};
};

}  // namespace engine
