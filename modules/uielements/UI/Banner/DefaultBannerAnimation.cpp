/*
 * Plays a banner's show, hide and view swap as one sequence at a time, with one stored callback.
 * Each request that gets as far as animating completes the running sequence, stores its callback
 * and then either jumps to the end or builds a new sequence. Both routes finish in the same
 * methods, so the final look does not depend on whether the change was animated.
 */
#include "modules/uielements/UI/Banner/DefaultBannerAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace uielements {

DefaultBannerAnimation::DefaultBannerAnimation(engine::GameObject* banner, engine::CanvasGroup* canvasGroup)
    : _banner(banner), _transform(banner ? banner->transform() : nullptr), _canvasGroup(canvasGroup) {
    if (!_canvasGroup && banner) _canvasGroup = banner->GetComponentInChildren<engine::CanvasGroup>(true);
}

void DefaultBannerAnimation::CompleteRunning() {
    // The member is emptied before the kill because completion can run a callback that starts a
    // new sequence; clearing it afterwards would lose that one.
    engine::Sequence running = std::exchange(_sequence, {});
    UiTweenUtils::SafeKill(running, true);
}

void DefaultBannerAnimation::Finish() {
    _sequence = {};
    // The callback is taken out before it is called, so it runs once and may itself store a new
    // one through another request.
    if (auto callback = std::exchange(_callback, {})) callback();
}

void DefaultBannerAnimation::FinishShow() {
    if (auto* banner = _banner.Get()) banner->SetActive(true);
    if (auto* group = _canvasGroup.Get()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
    if (auto* transform = _transform.Get()) transform->SetLocalScale({1, 1, 1});
    Finish();
}

void DefaultBannerAnimation::FinishHide() {
    if (auto* group = _canvasGroup.Get()) {
        // Hide switched raycasts off for the fade; they are restored here for the next time the
        // banner appears.
        group->SetBlocksRaycasts(true);
        group->SetAlpha(0);
    }
    if (auto* banner = _banner.Get()) banner->SetActive(false);
    Finish();
}

void DefaultBannerAnimation::Show(bool animated, ui::Action callback) {
    CompleteRunning();
    _callback = std::move(callback);
    engine::GameObject* banner = _banner.Get();
    engine::Transform* transform = _transform.Get();
    // A banner that is already active is not animated again; it goes straight to its final look
    // and the callback runs at once.
    if (!banner || !transform || banner->activeSelf() || !animated) return FinishShow();
    banner->SetActive(true);
    // Read before the scale is set to 1.3, otherwise the tween would have 1.3 as both start and
    // target.
    const engine::Vector3 scale = transform->localScale();
    transform->SetLocalScale({1.3f, 1.3f, 1.3f});
    _sequence = engine::Tweens::Sequence();
    _sequence.SetId(banner).SetLink(banner).SetUpdate(true).SetEase(engine::Ease::InOutQuad);
    _sequence.Append(engine::DOScale(transform, scale, AnimationShowBanner));
    if (auto* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0);
        _sequence.Join(engine::DOFade(group, 1.0f, AnimationShowBanner));
    }
    // The final look and the callback depend on completion, which is why CompleteRunning completes
    // the sequence instead of just stopping it.
    _sequence.OnComplete([this] { FinishShow(); });
}

void DefaultBannerAnimation::Hide(bool animated, ui::Action callback) {
    // A running show is completed first in every case, so it cannot bring the banner back later.
    CompleteRunning();
    _callback = std::move(callback);
    engine::GameObject* banner = _banner.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    // The fade needs a canvas group; without one the banner is switched off at once.
    if (!banner || !banner->activeSelf() || !animated || !group) return FinishHide();
    group->SetBlocksRaycasts(false);
    group->SetAlpha(1);
    _sequence = engine::Tweens::Sequence();
    _sequence.SetId(group->gameObject()).SetLink(group->gameObject()).SetUpdate(true).SetEase(engine::Ease::InOutQuad);
    _sequence.Append(engine::DOFade(group, 0.0f, AnimationHideLoadingBanner));
    _sequence.OnComplete([this] { FinishHide(); });
}

void DefaultBannerAnimation::ChangeView(engine::GameObject* from, engine::GameObject* to, ui::Action activateToObject,
                                        ui::Action callback) {
    // The target is already the visible view, so only the callback runs; a running animation and
    // activateToObject are left alone.
    if (to && to->activeSelf() && (!from || !from->activeSelf())) {
        if (callback) callback();
        return;
    }
    CompleteRunning();
    _callback = std::move(callback);
    // The swap happens only after the fade-out, when either object may be gone, so both are held
    // by reference and tested then.
    engine::Ref<engine::GameObject> fromRef(from), toRef(to);
    auto swap = [fromRef, toRef, activateToObject = std::move(activateToObject)] {
        if (auto* f = fromRef.Get()) f->SetActive(false);
        if (auto* t = toRef.Get()) t->SetActive(true);
        if (activateToObject) activateToObject();
    };
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        swap();
        return Finish();
    }
    group->SetAlpha(1);
    _sequence = engine::Tweens::Sequence();
    _sequence.SetId(group->gameObject()).SetLink(group->gameObject()).SetUpdate(true);
    _sequence.Append(engine::DOFade(group, 0.0f, AnimationHideLoadingBanner));
    // The swap falls where alpha is 0. With the default durations that is at 0.8 s of 1.6 s.
    _sequence.AppendCallback(std::move(swap));
    _sequence.Append(engine::DOFade(group, 1.0f, AnimationShowBanner));
    _sequence.OnComplete([this] { Finish(); });
}

void DefaultBannerAnimation::DoFinalize() { CompleteRunning(); }

}  // namespace uielements
