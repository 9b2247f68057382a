/*
 * Runs two independent groups of tweens: one sequence that shows or hides the popup, and a list
 * that recolours the action buttons. Showing and hiding share the sequence, so starting one kills
 * the other, and both work from a resting position of the panel that is recorded once. Showing
 * also starts a routine that fits the buttons at the end of the frame. A button update replaces
 * the previous one and leaves the show or hide sequence alone.
 */
#include "game/UI/Windows/Swap/SwapPopupAnimator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {
const engine::AnimationCurve& Ease() { return DesignConstants::MainCurve_42_0_58_1(); }

// The colour comes in by value, so the stored shadow colours keep their own alpha.
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}
}  // namespace

void SwapPopupAnimator::Start() { TakeDefaultPosition(); }

// Records the panel's place a single time. Later calls may find the panel slid down or halfway,
// and reading it then would make that the new resting place. Start, PlayShow and PlayHide call it,
// so the order in which they run doesn't matter.
void SwapPopupAnimator::TakeDefaultPosition() {
    if (hasDefaultPosition_) return;
    if (const auto* panel = _bottomPanelRectTransform.Get()) {
        _defaultBottomPanelPosition = panel->anchoredPosition();
        hasDefaultPosition_ = true;
    }
}

float SwapPopupAnimator::PanelHeight() const {
    const auto* panel = _bottomPanelRectTransform.Get();
    return panel ? panel->rect().height : 0;
}

// The tweens write into objects of the popup, and the background fade made in AnimateButtons has
// no link to a game object, so it has to be stopped here.
void SwapPopupAnimator::OnDestroy() {
    if (_animationSequence.IsActive()) _animationSequence.Kill();
    for (auto& tween : buttonTweens_)
        if (tween.IsActive()) tween.Kill();
}

// Alpha drops to 0 at the call itself, not when the delay ends, so nothing shows during the wait.
// Without a canvas the sequence is just the interval, which can still be joined.
engine::Sequence SwapPopupAnimator::FadeIn(engine::CanvasGroup* canvas, float duration, float delay) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(delay);
    if (canvas) {
        canvas->SetAlpha(0);
        sequence.Append(engine::DOFade(canvas, 1.0f, duration).SetEase(Ease()).SetDelay(delay));
    }
    return sequence;
}

engine::Sequence SwapPopupAnimator::FadeOut(engine::CanvasGroup* canvas, float duration, float delay) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(delay);
    if (canvas) {
        canvas->SetAlpha(1);
        sequence.Append(engine::DOFade(canvas, 0.0f, duration).SetEase(Ease()).SetDelay(delay));
    }
    return sequence;
}

// Needs a non-null graphic, since its game object is read for the link; AnimateButtons checks this
// before calling.
engine::Tween SwapPopupAnimator::ColorTo(engine::Graphic* graphic, engine::Color target, float duration) {
    return engine::DOColor(graphic, target, duration).SetEase(Ease()).SetLink(graphic->gameObject());
}

void SwapPopupAnimator::PlayShow(std::function<void()> onComplete) {
    TakeDefaultPosition();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(1);
    // An earlier PlayHide leaves this group at alpha 0, and the show sequence has no fade for it,
    // so it is restored directly.
    if (auto* group = _bottomPanelCanvasGroup.Get()) group->SetAlpha(1);
    if (_animationSequence.IsActive()) _animationSequence.Kill();
    _animationSequence = engine::Tweens::Sequence();
    _animationSequence.Join(FadeIn(_scorePanelEdgeCanvasGroup.Get(), _EdgeFadeInDuration, 0));
    _animationSequence.Join(FadeIn(_fadeoutCanvasGroup.Get(), _ShowDuration, _ShowDelay));
    if (auto* panel = _bottomPanelRectTransform.Get()) {
        // The slide starts one panel height below the resting place: with rest at y 0 and a height
        // of 820, from -820 up to 0.
        panel->SetAnchoredPosition(_defaultBottomPanelPosition - engine::Vector2{0, PanelHeight()});
        _animationSequence.Join(engine::DOAnchorPos(panel, _defaultBottomPanelPosition, _ShowDuration)
                                    .SetDelay(_ShowDelay)
                                    .SetEase(Ease()));
    }
    _animationSequence.SetLink(gameObject());
    if (onComplete) _animationSequence.OnComplete(std::move(onComplete));
    // Started on each show, beside the sequence and not as part of it, so the buttons are fitted
    // while the panel is still sliding in.
    StartRoutine(ResizeAtEndOfFrame());
}

engine::Routine SwapPopupAnimator::ResizeAtEndOfFrame() {
    // Waiting until the frame's end gives layout and caption text the chance to settle; the widths
    // measured before that may be stale.
    co_await engine::EndOfFrame();
    if (auto* resizer = _swapButtonsResizer.Get()) resizer->ResizeButtons();
}

void SwapPopupAnimator::PlayHide(float delay, std::function<void()> onComplete) {
    TakeDefaultPosition();
    if (auto* group = _canvasGroup.Get()) {
        // Input is cut off at once, before the delay, so a tap during the wait or the slide can't
        // press a button of a closing popup.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    if (_animationSequence.IsActive()) _animationSequence.Kill();
    _animationSequence = engine::Tweens::Sequence();
    _animationSequence.Join(FadeOut(_scorePanelEdgeCanvasGroup.Get(), _HideDuration, delay));
    _animationSequence.Join(FadeOut(_fadeoutCanvasGroup.Get(), _HideDuration, delay));
    _animationSequence.Join(FadeOut(_bottomPanelCanvasGroup.Get(), _HideDuration, delay));
    if (auto* panel = _bottomPanelRectTransform.Get()) {
        // Hiding starts from the full resting position even when it interrupts a show; FadeOut
        // likewise starts from alpha 1.
        panel->SetAnchoredPosition(_defaultBottomPanelPosition);
        _animationSequence.Join(
            engine::DOAnchorPos(panel, _defaultBottomPanelPosition - engine::Vector2{0, PanelHeight()}, _HideDuration)
                .SetDelay(delay)
                .SetEase(Ease()));
    }
    _animationSequence.SetLink(gameObject());
    if (onComplete) _animationSequence.OnComplete(std::move(onComplete));
}

void SwapPopupAnimator::AnimateButtons(bool canSwap) {
    // Tweens still running towards the previous state would write the same colours as the new
    // ones. Finished tweens stay in the list until this point, hence the IsActive check.
    for (auto& tween : buttonTweens_)
        if (tween.IsActive()) tween.Kill();
    buttonTweens_.clear();
    const float duration = _transitionDuration;
    if (auto* group = _swapAndPassActiveBackgroundCanvasGroup.Get()) {
        const float target = canSwap ? 1.0f : 0.0f;
        // No fade is made when the background is already there. One stopped halfway, say at 0.4,
        // differs from both targets and gets a new fade.
        if (group->alpha() != target)
            buttonTweens_.push_back(engine::Tween(engine::DOFade(group, target, duration).SetEase(Ease())));
    }
    auto color = [&](engine::Graphic* graphic, engine::Color target) {
        if (graphic) buttonTweens_.push_back(ColorTo(graphic, target, duration));
    };
    color(_swapButtonBackground.Get(), canSwap ? _swapButtonActiveBackgroundColor : _swapButtonInactiveBackgroundColor);
    // Turning a shadow off changes its alpha alone, so it fades out without shifting its hue.
    color(_swapButtonShadow.Get(), WithAlpha(_swapButtonShadowColor, canSwap ? _swapButtonShadowColor.a : 0));
    color(_swapAndPassButtonShadowImage.Get(),
          WithAlpha(_swapAndPassButtonShadowColor, canSwap ? _swapAndPassButtonShadowColor.a : 0));
    const engine::Color swapText = canSwap ? _swapButtonActiveTextColor : _swapButtonInactiveTextColor;
    // Both faces of the swap button are recoloured together, so whichever one is shown has the
    // right colour.
    color(_swapButtonText.Get(), swapText);
    color(_swapButtonText2.Get(), swapText);
    color(_swapButtonIcon.Get(), swapText);
    color(_swapAndPassButtonText.Get(),
          canSwap ? _swapAndPassButtonActiveTextColor : _swapAndPassButtonInactiveTextColor);
}

}  // namespace game
