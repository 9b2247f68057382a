/*
 * Runs a two-state switch whose background colour and handle position follow one stored state. A
 * tap flips the state through SetState, which starts the tweens, and then calls the subscriber;
 * setting the state from code calls no one. While the handle slides, further taps are dropped.
 */
#include "game/UI/Elements/ZellToggleBase.hpp"

#include <cmath>

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::Image* image) { return image ? image->rectTransform() : nullptr; }

engine::Color ThemeColorOrClear(const std::string& key) {
    engine::Color color = engine::Color::Clear();
    if (key.empty() || !themes::ThemeManager::GetColorStatic(key, color)) return engine::Color::Clear();
    return color;
}

}  // namespace

// Reads the handle's x once and keeps its absolute value, so a template with the handle at -20
// rests at 20 when on and at -20 when off.
float ZellToggleBase::RestX(bool state) {
    if (restX_ < 0) {
        engine::RectTransform* handle = RectOf(Handle.Get());
        restX_ = handle ? std::abs(handle->anchoredPosition().x) : 0;
    }
    return state ? restX_ : -restX_;
}

void ZellToggleBase::KillTweens() {
    if (backTween_.IsActive()) backTween_.Kill();
    if (handleTween_.IsActive()) handleTween_.Kill();
    // Cleared here as well as on completion, or a slide cut short could leave the toggle ignoring
    // taps.
    isAnimationPlaying_ = false;
}

void ZellToggleBase::SetState(bool value) {
    // The rest place is read before anything moves: a slide under way is not a rest place.
    const float target = RestX(value);
    KillTweens();
    if (engine::Image* back = Back.Get())
        backTween_ = engine::DOColor(back, ColorOf(value), kSlideDuration).SetLink(back->gameObject());
    if (engine::RectTransform* handle = RectOf(Handle.Get())) {
        // Raised only when there is a handle to move; a colour fade alone does not hold back taps.
        isAnimationPlaying_ = true;
        handleTween_ =
            engine::DOAnchorPosX(handle, target, kSlideDuration).SetLink(handle->gameObject()).OnComplete([this] {
                isAnimationPlaying_ = false;
            });
    }
    _state = value;
}

void ZellToggleBase::SetStartValue(bool state) {
    const float target = RestX(state);
    KillTweens();
    if (engine::Image* back = Back.Get()) back->SetColor(ColorOf(state));
    if (engine::RectTransform* handle = RectOf(Handle.Get()))
        handle->SetAnchoredPosition({target, handle->anchoredPosition().y});
    _state = state;
}

void ZellToggleBase::OnPointerDown(engine::PointerEventData&) {
    if (isAnimationPlaying_) return;
    SetState(!_state);
    if (_onClick) _onClick(_state);
}

// The completion callback captures `this`, so the slide must not outlive the toggle.
void ZellToggleBase::OnDestroy() { KillTweens(); }

engine::Color ZellToggleThemed::EnabledBackColor() const { return ThemeColorOrClear(EnabledStateColorKey); }
engine::Color ZellToggleThemed::DisabledBackColor() const { return ThemeColorOrClear(DisabledStateColorKey); }

}  // namespace game
