#pragma once

#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace dailychallenge {

// Recording the screen for a store video: popups skip their animations.
struct DailyChallengeScreencastSettings {
    static inline bool IsScreencast = false;
};

// The daily challenge's popups come in by darkening the screen while their content fades in and
// grows from 0.8 with a slight overshoot, and leave the reverse way. Both run in unscaled time,
// so a paused game still animates them.
class PopupDefaultAnimation : public engine::UIBehaviour,
                              public virtual ui::IShowAnimation,
                              public virtual ui::IHideAnimation {
public:
    static constexpr float _BackgroundShowOpacityDelay = 0.3f;
    static constexpr float _ContentShowOpacityDelay = 0.25f;
    static constexpr float _ContentShowScalingDelay = 0.4f;
    static constexpr float _ContentShowScalingValue = 0.8f;
    static constexpr float _BackgroundHideOpacityDelay = 0.3f;
    static constexpr float _ContentHideOpacityDelay = 0.2f;
    static constexpr float _ContentHideScalingDelay = 0.2f;
    static constexpr float _ContentHideScalingValue = 0.8f;
    static constexpr float _BackgroundOpacity = 0.6f;

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::RectTransform> _contentTransform;

    PopupDefaultAnimation();

    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;

    const engine::AnimationCurve& ShowCurve() const noexcept { return _showCurve; }
    const engine::AnimationCurve& HideCurve() const noexcept { return _hideCurve; }

private:
    void KillTweens();

    engine::AnimationCurve _showCurve;
    engine::AnimationCurve _hideCurve;
    engine::Tween background_, content_, scale_;
};

}  // namespace dailychallenge
