/*
 * Declares the component that moves the row of banners, in two ways that share one state. Pointer
 * and wheel handlers follow the user, with dragging_ marking a drag, while the focus, snap and
 * shift calls work through a tween kept in scrollSequence_; IsScrolling reads both, so callers get
 * one answer. The providers arrive through Initialize rather than a constructor and are null until
 * then. Protected virtual steps let a subclass change how a snap target is chosen while the public
 * calls keep their signatures.
 */
#pragma once

#include <array>
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/zellbanners/BannersScroller/IBannersScrollController.hpp"

namespace zellbanners {

// Scrolls the carousel: sizes its content, takes the user's drags and wheel before the scroll
// view does and passes them on, snaps the row to banners or gaps after a drag, and scrolls on
// request. Sits beside the scroll view, which it takes the drag events from.
class BannersScrollController : public engine::UIBehaviour,
                                public IBannersScrollController,
                                public engine::IInitializePotentialDragHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler,
                                public engine::IScrollHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    // Set on the template.
    engine::Ref<engine::ScrollRect> _scrollRect;
    bool _snapToEdges = false;

    // Get reads as null once the scroll view has been destroyed, so test the result before using
    // it.
    engine::ScrollRect* ScrollRect() const override { return _scrollRect.Get(); }
    engine::Tween Sequence() const override { return scrollSequence_; }
    // Starts out false: a fresh controller reports itself disabled until SetEnabled changes that.
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool value) override;
    // Either source is enough. With a tween held and no drag this is true, and after
    // InterruptDragging it stays true for as long as the tween still tests true.
    bool IsScrolling() const override { return static_cast<bool>(scrollSequence_) || dragging_; }
    bool IsDragging() const override { return dragging_; }
    float ContentWidth() const override;
    float ScrollSpeed();
    float SnapSpeed();
    float SnapVelocityThreshold();
    // An empty optional means no destination is set, which is different from a destination of 0,
    // so test it before reading the value. The interface lacks this getter; callers need the
    // concrete type.
    std::optional<float> TargetFocusDestination() const noexcept { return targetFocusDestination_; }

    void Initialize(std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider,
                    std::shared_ptr<IBannersCountProvider> countProvider,
                    std::shared_ptr<IBannersPositionProvider> positionProvider,
                    std::shared_ptr<IBannerAppStateSender> appStateSender) override;
    // Clears the flag and nothing else: a tween in scrollSequence_ keeps running and the scroll
    // view is not told.
    void InterruptDragging() override { dragging_ = false; }
    // The default arguments repeat those of the interface and have to stay equal to them. C++
    // takes defaults from the static type of the call, not from the override that runs, so
    // different values would make the same call act differently through the interface and through
    // this class.
    float FocusOnBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                        float speedOverride = -1) override;
    float FocusOnBanner(engine::RectTransform* target, bool instant = false,
                        const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) override;
    float SnapToBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                       float speedOverride = -1) override;
    float SnapToBanner(engine::RectTransform* target, bool instant = false,
                       const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) override;
    float ScrollToBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                         float speedOverride = -1) override;
    float ScrollToBanner(engine::RectTransform* target, bool instant = false,
                         const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) override;
    bool IsBannerOnScreen(int index) override;
    bool IsBannerOnScreen(engine::RectTransform* target) override;
    float FocusOnPosition(float position, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                          float speedOverride = -1) override;
    float SnapLeftTo(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                     float speedOverride = -1) override;
    float SnapRightTo(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                      float speedOverride = -1) override;
    float SnapRightToPosition(float position, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                              float speedOverride = -1) override;
    float SnapRightTo(engine::RectTransform* target, bool instant = false,
                      const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) override;
    float SnapLeftToPosition(float position, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                             float speedOverride = -1) override;
    float SnapLeftTo(engine::RectTransform* target, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                     float speedOverride = -1) override;
    float DoSnap(bool instant = false, const engine::AnimationCurve* curve = nullptr,
                 float speedOverride = -1) override;
    float GetExpectedScrollDuration(float to, float speedOverride) override;
    float ShiftFor(float value, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                   float speedOverride = -1) override;
    void AnimateScroll(engine::Tween sequence, bool forceStopDrag) override;
    // RefreshView is virtual, so a subclass that overrides it also changes what happens on an
    // orientation change.
    void OnOrientationChanged() override { RefreshView(); }
    void UpdateWidth() override;
    void ResetScrollPosition() override;

    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnScroll(engine::PointerEventData& data) override;
    // Deliberately does nothing with the press, but the handler interface requires a body for the
    // class to be instantiable.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Unlike the public calls, these steps have no default arguments, so code calling them has to
    // pass the instant flag, curve and speed along and cannot lose the caller's choice silently.
    virtual float FocusOnPositionNormalized(float position, bool instant, const engine::AnimationCurve* curve,
                                            float speedOverride);
    virtual float SnapToCentralize(bool instant, const engine::AnimationCurve* curve, float speedOverride);
    virtual float SnapToPreferredEdges(bool instant, const engine::AnimationCurve* curve, float speedOverride);
    // The search can give back two results, the return value and the distance through the
    // reference, so the caller has to supply a variable for it. The left and right searches share
    // this shape.
    virtual int GetClosestSnapCenter(float& distance);
    virtual float GetClosestSnapGap();
    virtual int GetClosestSnapLeft(float& distance);
    virtual int GetClosestSnapRight(float& distance);
    // Centre x and extent x of the target in content positions.
    struct Bounds {
        float centerX = 0;
        float extentsX = 0;
    };
    virtual Bounds GetBounds(engine::RectTransform* target);
    virtual void RefreshView();
    virtual bool NeedActiveScroll();
    virtual bool CheckIfMaySnap();
    virtual void SnapByOpportunity(engine::Vector2 scrollValue);
    virtual void SubscribeToVelocity();
    virtual void UnsubscribeFromVelocity();
    virtual float CalculateFocusedScrollPosition(float focusPoint);

    engine::RectTransform* Viewport() const;
    engine::RectTransform* Content() const;
    void SetContentWidth(float width);

private:
    float ViewportWidth() const;
    // The content's scroll offset from the viewport's left edge, and its horizontal scale.
    float ContentOffset();
    float ContentScale() const;
    int Count() const;
    float Spacing() const;
    float BannerWidth() const;
    void KillSequence(bool complete);

    // Four entries match what GetWorldCorners returns: bottom-left, top-left, top-right,
    // bottom-right. Entries 0 and 2 therefore give the left and right x.
    std::array<engine::Vector3, 4> corners_{};
    // Shared ownership keeps the providers and the sender alive while this component holds them,
    // even if whoever passed them in lets go.
    std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider_;
    std::shared_ptr<IBannersCountProvider> countProvider_;
    std::shared_ptr<IBannersPositionProvider> positionProvider_;
    std::shared_ptr<IBannerAppStateSender> appStateSender_;
    engine::Tween scrollSequence_;
    engine::AnimationCurve moveCurve_;
    // Tells whether velocityToken_ belongs to a live subscription; the token starts as a plain
    // default value and cannot show that by itself. Change the two together.
    bool isSubscribedForVelocity_ = false;
    base::EventToken velocityToken_{};
    bool dragging_ = false;
    bool enabled_ = false;
    std::optional<float> targetFocusDestination_;
};

}  // namespace zellbanners
