/*
 * Lets the rest of the carousel scroll the row without knowing the component behind it. A caller
 * hands over the providers with Initialize, then asks for a banner or a position to be brought to
 * the middle or to an edge, and may use the returned seconds to time its own work. Sequence,
 * IsScrolling and IsDragging tell what is moving at the moment. Banners can be named by index or
 * by transform, and both forms take the same options.
 */
#pragma once

#include <memory>

#include "base/Object.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/zellbanners/ActivityAdapter/IBannerActivityAdapter.hpp"
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutDataProvider.hpp"
#include "modules/zellbanners/Order/IBannersCountProvider.hpp"

namespace zellbanners {

// The carousel's horizontal scrolling. Positions are x along the content from its left edge; a
// focus brings a position to the middle of the viewport. Every scrolling call returns the
// seconds the scroll it starts will take (0 when none starts or it is instant); a null curve is
// the controller's own, and a speed above 0 replaces the default one.
class IBannersScrollController : public virtual base::Object {
public:
    virtual engine::ScrollRect* ScrollRect() const = 0;
    // The tween may be empty, so test it before chaining anything to it.
    virtual engine::Tween Sequence() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    // Wider than IsDragging: a scroll started by code counts too, so use this one to wait until
    // the row is at rest.
    virtual bool IsScrolling() const = 0;
    virtual bool IsDragging() const = 0;
    virtual float ContentWidth() const = 0;
    virtual void Initialize(std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider,
                            std::shared_ptr<IBannersCountProvider> countProvider,
                            std::shared_ptr<IBannersPositionProvider> positionProvider,
                            std::shared_ptr<IBannerAppStateSender> appStateSender) = 0;
    virtual void InterruptDragging() = 0;
    // The default speed of -1 works as "not given" because only a speed above 0 replaces the
    // controller's own; passing 0 has the same effect. A literal 0 as first argument selects this
    // index overload, while nullptr selects the transform one.
    virtual float FocusOnBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                                float speedOverride = -1) = 0;
    virtual float FocusOnBanner(engine::RectTransform* target, bool instant = false,
                                const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual float SnapToBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                               float speedOverride = -1) = 0;
    virtual float SnapToBanner(engine::RectTransform* target, bool instant = false,
                               const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual float ScrollToBanner(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                                 float speedOverride = -1) = 0;
    virtual float ScrollToBanner(engine::RectTransform* target, bool instant = false,
                                 const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual bool IsBannerOnScreen(int index) = 0;
    virtual bool IsBannerOnScreen(engine::RectTransform* target) = 0;
    // With a viewport 400 wide, focusing on position 1000 puts the viewport's left edge at 1000 -
    // 200 = 800, before any limit at the ends of the content.
    virtual float FocusOnPosition(float position, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                                  float speedOverride = -1) = 0;
    virtual float SnapLeftTo(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                             float speedOverride = -1) = 0;
    virtual float SnapRightTo(int index, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                              float speedOverride = -1) = 0;
    // The content position lands on the viewport's right (left) edge.
    virtual float SnapRightToPosition(float position, bool instant = false,
                                      const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual float SnapRightTo(engine::RectTransform* target, bool instant = false,
                              const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    // In the same 400 wide viewport, position 1000 on the left edge shows 1000 to 1400, while
    // SnapRightToPosition with 1000 shows 600 to 1000.
    virtual float SnapLeftToPosition(float position, bool instant = false,
                                     const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual float SnapLeftTo(engine::RectTransform* target, bool instant = false,
                             const engine::AnimationCurve* curve = nullptr, float speedOverride = -1) = 0;
    virtual float DoSnap(bool instant = false, const engine::AnimationCurve* curve = nullptr,
                         float speedOverride = -1) = 0;
    // Has no default for the speed, so pass -1 to ask about the controller's own.
    virtual float GetExpectedScrollDuration(float to, float speedOverride) = 0;
    virtual float ShiftFor(float value, bool instant = false, const engine::AnimationCurve* curve = nullptr,
                           float speedOverride = -1) = 0;
    // Takes a tween built by the caller, unlike the calls above, which take a target and build the
    // movement themselves; it returns no duration, so the caller has to know its own.
    virtual void AnimateScroll(engine::Tween sequence, bool forceStopDrag) = 0;
    virtual void OnOrientationChanged() = 0;
    virtual void UpdateWidth() = 0;
    virtual void ResetScrollPosition() = 0;
};

}  // namespace zellbanners
