#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"

namespace events_core {

// The common popups' pop-in and pop-out: the dimming fades, the body fades and grows from
// 0.785, on unscaled time.
class CommonEventCorePopupVcAnimation : public engine::Component,
                                        public virtual ui::IShowAnimation,
                                        public virtual ui::IHideAnimation {
public:
    static constexpr float BackAnimationDuration_ = 0.3f;
    static constexpr float ShowAnimationDuration_ = 0.4f;
    static constexpr float HideAnimationDuration_ = 0.2f;
    static constexpr float StartScale_ = 0.785f;
    static constexpr engine::Ease BackEase_ = engine::Ease::InOutCirc;
    static constexpr engine::Ease ShowEase_ = engine::Ease::OutBack;
    static constexpr engine::Ease HideEase_ = engine::Ease::OutCubic;

    engine::Ref<engine::Graphic> _back;
    engine::Ref<engine::CanvasGroup> _content;

    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
    bool IsPlaying() const { return _sequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    // The scale the popup's scaler gives it at rest (1 without a scaler).
    float RestScale() const;

    engine::Sequence _sequence;
};

// The base of the framework's popups: the one-shot unanimated open, the real hide as opposed
// to being covered by another popup, the sorting override and the window-id default.
class CommonEventCorePopupVcBase : public ui::AbstractWindowViewController {
public:
    engine::Ref<CommonEventCorePopupVcAnimation> _animation;
    engine::Ref<engine::Canvas> _canvas;

    bool IsRealHide() const noexcept { return isRealHide_; }
    // Whether this window instance plays its show and hide animations.
    bool IsAnimated() const noexcept { return showAnimation_ != nullptr; }

    void AfterHide() override;

protected:
    void InitShowHideAnimations() override;
    void HideLogic(ui::Action onComplete) override;
    void ApplySorting(bool isOverrideSorting, int sortingIndex);
    // The work of a real hide, once.
    virtual void ClosingWork() {}

private:
    bool isRealHide_ = false;
    bool closed_ = false;
};

}  // namespace events_core
