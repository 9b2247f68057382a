/*
 * Animates the common popups in and out and tells a real close from a popup that is merely
 * covered. InitShowHideAnimations decides whether the window uses the animation component, which
 * then wraps the show and hide logic it is handed. One sequence member serves both directions, so
 * starting either one first stops whatever is running. HideLogic marks the hide as real, and
 * AfterHide uses that mark to run ClosingWork once.
 */
#include "modules/events_core/Ui/Common/Popups/CommonEventCorePopupVcBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupScalers.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"

namespace events_core {

void CommonEventCorePopupVcAnimation::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    if (_sequence.IsActive()) _sequence.Kill(false);
    auto* back = _back.Get();
    auto* content = _content.Get();
    // Read before the alpha is zeroed below, because it is the value the fade returns to.
    const float backAlpha = back ? back->color().a : 0;
    if (back) {
        auto color = back->color();
        color.a = 0;
        back->SetColor(color);
    }
    if (content) {
        // The body is made invisible before showLogic runs, so its layout work is not seen at full
        // opacity.
        content->SetAlpha(0);
        content->transform()->SetLocalScale({StartScale_, StartScale_, 1});
    }
    if (showLogic) showLogic();
    // The show lays the popup out, and may draw it smaller to fit the screen: it grows to that.
    const float rest = RestScale();
    // With a fit scale of 0.8 the body starts at 0.785 * 0.8 = 0.628 and grows to 0.8, not to 1.
    if (content) content->transform()->SetLocalScale({StartScale_ * rest, StartScale_ * rest, 1});
    _sequence = engine::Tweens::Sequence();
    if (back) _sequence.Append(engine::DOFade(back, backAlpha, BackAnimationDuration_).SetEase(BackEase_));
    if (content) {
        _sequence.Join(engine::DOFade(content, 1.0f, ShowAnimationDuration_).SetEase(ShowEase_));
        _sequence.Join(engine::DOScale(content->transform(), rest, ShowAnimationDuration_).SetEase(ShowEase_));
    }
    // The sequence itself stays linear so that it does not bend the easing set on each tween.
    _sequence.SetEase(engine::Ease::Linear).SetUpdate(true).SetLink(gameObject()).OnComplete([this, onComplete] {
        // Cleared before the callback, which may start another animation whose handle must not be
        // overwritten.
        _sequence = {};
        if (onComplete) onComplete();
    });
}

void CommonEventCorePopupVcAnimation::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    if (_sequence.IsActive()) _sequence.Kill(false);
    auto* back = _back.Get();
    auto* content = _content.Get();
    const float backAlpha = back ? back->color().a : 0;
    _sequence = engine::Tweens::Sequence();
    if (back) _sequence.Append(engine::DOFade(back, 0.0f, HideAnimationDuration_).SetEase(HideEase_));
    if (content) {
        _sequence.Join(engine::DOFade(content, 0.0f, HideAnimationDuration_).SetEase(HideEase_));
        // Shrinks relative to the resting scale, so a popup fitted to 0.8 ends at 0.628 and never
        // grows on its way out.
        _sequence.Join(
            engine::DOScale(content->transform(), StartScale_ * RestScale(), HideAnimationDuration_).SetEase(HideEase_));
    }
    _sequence.SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([this, backAlpha, hideLogic, onComplete] {
            _sequence = {};
            // The authored look is back for the next show.
            if (auto* b = _back.Get()) {
                auto color = b->color();
                color.a = backAlpha;
                b->SetColor(color);
            }
            if (auto* c = _content.Get()) {
                c->SetAlpha(1);
                c->transform()->SetLocalScale({1, 1, 1});
            }
            // The hide itself waits for the end of the animation, so the window stays up while it
            // fades.
            if (hideLogic) hideLogic();
            if (onComplete) onComplete();
        });
}

float CommonEventCorePopupVcAnimation::RestScale() const {
    const auto* scaler = gameObject()->GetComponent<CommonPopupWidthScaler>();
    return scaler ? scaler->FitScale() : 1.0f;
}

void CommonEventCorePopupVcAnimation::OnDestroy() {
    // The completion callbacks capture this, so the sequence must not outlive the component.
    if (_sequence.IsActive()) _sequence.Kill(false);
}

void CommonEventCorePopupVcBase::InitShowHideAnimations() {
    const auto ui = EventsUiHost::Ui();
    // Without a UI sub-controller the popup is animated. A null animation switches off both
    // directions together, which is also what IsAnimated reads.
    const bool animated = ui ? ui->IsAnimatedOpen() : true;
    auto* animation = animated ? _animation.Get() : nullptr;
    showAnimation_ = animation;
    hideAnimation_ = animation;
}

void CommonEventCorePopupVcBase::HideLogic(ui::Action onComplete) {
    // Set before the base hide starts, so the AfterHide that follows it already sees a real hide.
    isRealHide_ = true;
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void CommonEventCorePopupVcBase::AfterHide() {
    if (isRealHide_ && !closed_) {
        // Marked before the work runs, so a nested or repeated AfterHide cannot run it again.
        closed_ = true;
        ClosingWork();
    }
    ui::AbstractWindowViewController::AfterHide();
}

void CommonEventCorePopupVcBase::ApplySorting(bool isOverrideSorting, int sortingIndex) {
    auto* canvas = _canvas.Get();
    if (!canvas) return;
    canvas->SetOverrideSorting(isOverrideSorting);
    // The order is written only with the override on; otherwise the canvas keeps the one it has.
    if (isOverrideSorting) canvas->SetSortingOrder(sortingIndex);
}

}  // namespace events_core
