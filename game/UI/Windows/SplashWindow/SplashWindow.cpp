/*
 * Plays the splash icon's animation and then runs the action the window was opened with. The view
 * builds one tween sequence and reports its end through onComplete; the controller wraps that
 * callback so that the stored action follows it. Open has to come before OnShow, which copies the
 * action at that moment.
 */
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

void SplashWindowView::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    if (showLogic) showLogic();
    engine::CanvasGroup* icon = _iconParent.Get();
    // Without an animation or an icon the show completes at once, inside this call, so callers
    // must not count on a delay.
    if (!_enableAnimation || !icon) {
        if (onComplete) onComplete();
        return;
    }
    // A run still in progress is stopped first; otherwise two sequences would drive the same alpha
    // and scale.
    if (_sequence.IsActive()) _sequence.Kill();
    engine::Transform* iconTransform = icon->transform();
    iconTransform->SetLocalScale({_StartScale, _StartScale, 1});
    const engine::AnimationCurve& curve = DesignConstants::MainCurve_25_01_25_1();
    _sequence = engine::Tweens::Sequence();
    // Fade-in and shrink run together for 0.6, the icon rests for 0.3 and fades out for 0.3, 1.2
    // in all. The starting alpha is not set here but comes from the template.
    _sequence.Append(engine::DOFade(icon, 1.0f, _IconStartDuration).SetEase(curve))
        .Join(engine::DOScale(iconTransform, _FinishScale, _IconStartDuration).SetEase(curve))
        .AppendInterval(_ShowDuration)
        .Append(engine::DOFade(icon, 0.0f, _IconFadeOutDuration).SetEase(curve));
    _sequence.SetLink(icon->gameObject());
    if (onComplete) _sequence.OnComplete(std::move(onComplete));
}

void SplashWindowView::OnDestroy() {
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = engine::Sequence();
    ui::AbstractWindowView::OnDestroy();
}

void SplashWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    // Taken now: the action may unload this window's manager, and the controller with it.
    AbstractWindowController::OnShow(playAnimation, [onComplete = std::move(onComplete), performed = _onShowPerformed] {
        // The caller's completion goes first, because the stored action may tear the window down.
        if (onComplete) onComplete();
        if (performed) performed();
    });
}

}  // namespace game
