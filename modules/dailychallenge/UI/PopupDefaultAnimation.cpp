/*
 * Animates a popup's appearance and disappearance with up to three tweens: background fade,
 * content fade and content scale. Showing runs the caller's logic before the animation, hiding
 * runs it after, so the popup exists for as long as something moves. Both stop the earlier tweens
 * first, and in screencast mode both skip the animation and call the callbacks at once.
 */
#include "modules/dailychallenge/UI/PopupDefaultAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"

namespace dailychallenge {

// The show curve's control heights of 1.56 and 1.24 lie above 1, so the content grows past its
// full size and settles back. Those of the hide curve stay within 0 to 1, so it does not
// overshoot.
PopupDefaultAnimation::PopupDefaultAnimation()
    : _showCurve(engine::CubicBezier(0.23f, 1.56f, 0.57f, 1.24f)),
      _hideCurve(engine::CubicBezier(0.64f, 0.04f, 0.35f, 1.0f)) {}

void PopupDefaultAnimation::KillTweens() {
    for (engine::Tween* t : {&background_, &content_, &scale_})
        if (*t && t->IsActive()) t->Kill(false);
}

void PopupDefaultAnimation::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    if (showLogic) showLogic();
    if (DailyChallengeScreencastSettings::IsScreencast) {
        if (onComplete) onComplete();
        return;
    }
    KillTweens();
    const engine::GameObject* link = gameObject();
    if (auto* background = _background.Get()) {
        // The start value is set explicitly, so showing begins from transparent whatever the last
        // hide left behind.
        background->SetColor(background->color().WithAlpha(0));
        background_ = engine::DOFade(background, _BackgroundOpacity, _BackgroundShowOpacityDelay)
                          .SetEase(engine::Ease::Linear)
                          .SetUpdate(true)
                          .SetLink(link);
    }
    if (auto* group = _contentCanvasGroup.Get()) {
        group->SetAlpha(0);
        content_ = engine::DOFade(group, 1, _ContentShowOpacityDelay)
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(true)
                       .SetLink(link);
    }
    auto* content = _contentTransform.Get();
    // The completion callback hangs on the scale tween, so without content to scale it has to be
    // called here.
    if (!content) {
        if (onComplete) onComplete();
        return;
    }
    content->SetLocalScale({_ContentShowScalingValue, _ContentShowScalingValue, 1});
    scale_ = engine::DOScale(content, engine::Vector3{1, 1, 1}, _ContentShowScalingDelay)
                 .SetEase(_showCurve)
                 .SetUpdate(true)
                 .SetLink(link)
                 .OnComplete([onComplete = std::move(onComplete)] {
                     if (onComplete) onComplete();
                 });
}

void PopupDefaultAnimation::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    // Bundles both callbacks to fix their order: the hide logic runs before the caller hears of
    // completion.
    auto finish = [hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
    };
    if (DailyChallengeScreencastSettings::IsScreencast) {
        finish();
        return;
    }
    KillTweens();
    const engine::GameObject* link = gameObject();
    // No start values are set when hiding, so a popup closed halfway through its appearance fades
    // and shrinks from where it is.
    if (auto* group = _contentCanvasGroup.Get())
        content_ = engine::DOFade(group, 0, _ContentHideOpacityDelay)
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(true)
                       .SetLink(link);
    if (auto* content = _contentTransform.Get())
        scale_ = engine::DOScale(content, engine::Vector3{_ContentHideScalingValue, _ContentHideScalingValue, 1},
                                 _ContentHideScalingDelay)
                     .SetEase(_hideCurve)
                     .SetUpdate(true)
                     .SetLink(link);
    // The background's fade carries the finish callback, so without a background it is called
    // directly.
    auto* background = _background.Get();
    if (!background) {
        finish();
        return;
    }
    background_ = engine::DOFade(background, 0, _BackgroundHideOpacityDelay)
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .SetLink(link)
                      .OnComplete(std::move(finish));
}

}  // namespace dailychallenge
