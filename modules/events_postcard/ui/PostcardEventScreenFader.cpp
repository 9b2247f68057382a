/*
 * Fades a cover graphic in or out with one tween at a time and reports the end through a callback.
 * PrepareToHide has to run before LaunchShow, because it is what builds the curves both fades use;
 * LaunchHide calls it itself.
 */
#include "modules/events_postcard/ui/PostcardEventScreenFader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/events_postcard/ui/PostcardAnimationUtils.hpp"
#include "modules/events_postcard/ui/PostcardTweenUtils.hpp"

namespace events_postcard {

void PostcardEventScreenFader::SetAlpha(float alpha) {
    if (_fadeGraphic) _fadeGraphic->SetColor(_fadeGraphic->color().WithAlpha(alpha));
}

void PostcardEventScreenFader::PrepareToHide(bool useFader) {
    _hideEase = PostcardAnimationUtils::CreateCurve(_hideFadeEase);
    _showEase = PostcardAnimationUtils::CreateCurve(_showFadeEase);
    if (useFader) SetAlpha(1);
    if (_fadeObj) _fadeObj->SetActive(useFader);
}

void PostcardEventScreenFader::LaunchHide(std::function<void()> onDone) {
    KillTween(_tween);
    PrepareToHide(true);
    // With no graphic there is nothing to fade, so the callback runs at once and a caller waiting
    // on it still proceeds.
    if (!_fadeGraphic) {
        if (_fadeObj) _fadeObj->SetActive(false);
        if (onDone) onDone();
        return;
    }
    _tween = engine::DOFade(_fadeGraphic.Get(), 0.0f, _hideFadeDuration)
                 .SetEase(_hideEase)
                 .OnComplete([this, onDone = std::move(onDone)] {
                     // Cleared before the callback, so IsFading() is already false there and a new
                     // fade may be started from it.
                     _tween = {};
                     if (_fadeObj) _fadeObj->SetActive(false);
                     if (onDone) onDone();
                 });
}

void PostcardEventScreenFader::LaunchShow(std::function<void()> onDone) {
    KillTween(_tween);
    // Made transparent before it is activated, so an opaque cover does not flash up.
    SetAlpha(0);
    if (_fadeObj) _fadeObj->SetActive(true);
    if (!_fadeGraphic) {
        if (onDone) onDone();
        return;
    }
    _tween = engine::DOFade(_fadeGraphic.Get(), 1.0f, _showFadeDuration)
                 .SetEase(_showEase)
                 .OnComplete([this, onDone = std::move(onDone)] {
                     _tween = {};
                     if (onDone) onDone();
                 });
}

void PostcardEventScreenFader::OnDestroy() { KillTween(_tween); }

}  // namespace events_postcard
