#pragma once

#include <array>
#include <cstdint>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/UI/Scroll/IAwardsDragListener.hpp"

namespace awards {

// The scroll view under each awards list: moves its content vertically inside the viewport by
// drags and the wheel, coasts after a fling and never lets the content leave the view (no
// overshoot, no horizontal movement). Each drag's direction is settled once, at its start: a
// drag that starts more horizontal than vertical is not ours and goes to the parents (the page
// strip and the tab switcher) when the view has them, else nowhere.
class ZellScrollRectV2 : public engine::UIBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler {
public:
    // A centre and half sizes in the viewport's space.
    struct Box {
        engine::Vector2 center{};
        engine::Vector2 extents{};
    };

    engine::RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(engine::RectTransform* content) { m_Content = content; }
    engine::RectTransform* Viewport() const { return m_Viewport.Get(); }
    void SetViewport(engine::RectTransform* viewport) { m_Viewport = viewport; }
    bool Inertia() const noexcept { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    // The share of the velocity left after one second.
    float DecelerationRate() const noexcept { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }
    float ScrollSensitivity() const noexcept { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }

    void SetParentCompoments(engine::ScrollRect* scrollRect, IAwardsDragListener* dragListener);
    void SetParentCompomentsNull();

    // Canvas units per second.
    engine::Vector2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(engine::Vector2 velocity) { _velocity = velocity; }
    bool IsDragging() const noexcept { return _dragging; }

    // The direction of the last drag.
    bool IsHorizontal = false;
    // Horizontal drags are handed to the parents.
    bool UseParentsComponents = false;
    // The owner's index for this view (the tab's), passed with its events.
    std::int32_t ScrollIndex = 0;
    base::Event<std::int32_t> ContentPositionUpdate;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    virtual void StopMovement();
    // Every movement of the content passes here, so a subclass sees each one.
    virtual void SetContentAnchoredPosition(engine::Vector2 position);
    virtual void OnContentPositionUpdate();

    // The viewport and content boxes as last computed (the content grown to the view where it is
    // smaller).
    Box ViewBounds() const noexcept { return _viewBounds; }
    Box ContentBounds() const noexcept { return _contentBounds; }

protected:
    void OnEnable() override;
    // Coasting and the velocity of a drag, late in each frame.
    void LateUpdate() override;

    void UpdateBounds();
    // The vertical correction that keeps the content inside the view after a move by `delta`.
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    // The scroll view's own position setter, without what a subclass adds to it.
    void SetContentAnchoredPositionBase(engine::Vector2 position);

private:
    bool ConvertToViewport(const engine::PointerEventData& eventData, engine::Vector2& local) const;
    Box GetBounds() const;

    engine::Ref<engine::RectTransform> m_Content;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1;
    engine::Ref<engine::RectTransform> m_Viewport;
    engine::Ref<engine::ScrollRect> _parentScroll;
    engine::Ref<IAwardsDragListener> _parentDragListener;
    engine::Vector2 _pointerStartLocalCursor{};
    engine::Vector2 _contentStartPosition{};
    Box _contentBounds{};
    Box _viewBounds{};
    engine::Vector2 _velocity{};
    bool _dragging = false;
    engine::Vector2 _prevPosition{};
    Box _prevContentBounds{};
    Box _prevViewBounds{};
    std::array<engine::Vector3, 4> _mCorners{};
};

}  // namespace awards
