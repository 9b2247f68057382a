/*
 * Plays the window's own part in a transition: fading its dark layers and backdrop and switching
 * its backdrop and mask. Image fades turn the object on, run to or from the alpha it was authored
 * with, and may turn it off at the end; canvas group fades run between 0 and 1 and leave the
 * active state alone. Both reject an unknown type before they look at the target, and then skip a
 * missing one. Disabling a modal window resets its scale and dark layers.
 */
#include "modules/ui/ZellUI/Animation/WindowBehaviours.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace ui {

namespace {

void SetAlpha(engine::Image* image, float alpha) {
    auto color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

// Fades an image in from clear to its alpha or out to clear, and puts the alpha back at the end
// so that the next fade starts from the authored look.
void FadeImage(engine::Image* image, ZellTransitionType type, float duration, const engine::AnimationCurve& curve,
               bool hideAfterForward) {
    if (type != ZellTransitionType::Forward && type != ZellTransitionType::Back)
        throw base::ArgumentOutOfRangeException("type");
    if (!image) return;
    // Whatever alpha the image has now counts as the authored one, so a fade must start with the
    // image at rest. With 0.6, Forward runs from 0 to 0.6, and Back runs from 0.6 to 0 and then
    // stores 0.6 again.
    const float authored = image->color().a;
    // An earlier fade or a Disable call may have left the object off.
    image->gameObject()->SetActive(true);
    engine::Ref<engine::Image> ref(image);
    if (type == ZellTransitionType::Forward) {
        SetAlpha(image, 0);
        engine::DOFade(image, authored, duration).SetEase(curve).SetUpdate(true).OnComplete([ref, hideAfterForward] {
            if (hideAfterForward && ref) ref->gameObject()->SetActive(false);
        });
    } else {
        engine::DOFade(image, 0.0f, duration).SetEase(curve).SetUpdate(true).OnComplete([ref, authored] {
            if (!ref) return;
            // Restored and hidden in the same callback, so the full alpha does not show again.
            SetAlpha(ref.Get(), authored);
            ref->gameObject()->SetActive(false);
        });
    }
}

void FadeGroup(engine::CanvasGroup* group, ZellTransitionType type, float duration, const engine::AnimationCurve& curve,
               bool clearAtEnd) {
    if (type != ZellTransitionType::Forward && type != ZellTransitionType::Back)
        throw base::ArgumentOutOfRangeException("type");
    if (!group) return;
    const bool forward = type == ZellTransitionType::Forward;
    // The start is set outright, so unlike FadeImage the result does not depend on the current
    // alpha.
    group->SetAlpha(forward ? 0.0f : 1.0f);
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::DOFade(group, forward ? 1.0f : 0.0f, duration).SetEase(curve).SetUpdate(true).OnComplete([ref, clearAtEnd] {
        // Matters for Forward, which would otherwise stay at 1; Back has already reached 0.
        if (clearAtEnd && ref) ref->SetAlpha(0);
    });
}

}  // namespace

void TransitionWindowBehaviour::PlayContentBlackoutFade(ZellTransitionType type, float duration,
                                                        const engine::AnimationCurve& curve) {
    FadeImage(_contentBlackout.Get(), type, duration, curve, true);
}

void TransitionWindowBehaviour::DisableBlackout() {
    if (auto* image = _contentBlackout.Get()) image->gameObject()->SetActive(false);
}

void ModalWindowBehaviour::PlayBackgroundFade(ZellTransitionType type, float duration,
                                              const engine::AnimationCurve& curve) {
    // A tablet panel keeps its backdrop; on a phone the panel covers the screen and the backdrop goes.
    FadeImage(_background.Get(), type, duration, curve, !core::ScreenUtils::IsTablet());
}

void ModalWindowBehaviour::DisableBackground() {
    if (auto* image = _background.Get()) image->gameObject()->SetActive(false);
}

void ModalWindowBehaviour::EnableBackground() {
    if (auto* image = _background.Get()) image->gameObject()->SetActive(true);
}

void ModalWindowBehaviour::PlayModalFullBlackout(ZellTransitionType type, float duration,
                                                 const engine::AnimationCurve& curve) {
    // The layer stays dark after Forward, until a Back fade or OnDisable clears it.
    FadeGroup(_modalFullBlackoutCanvasGroup.Get(), type, duration, curve, false);
}

void ModalWindowBehaviour::PlayModalContentBlackout(ZellTransitionType type, float duration,
                                                    const engine::AnimationCurve& curve) {
    // The layer serves only during the slide and is cleared once it ends.
    FadeGroup(_modalContentBlackoutCanvasGroup.Get(), type, duration, curve, true);
}

void ModalWindowBehaviour::SetMask(bool isOn) {
    // The graphic and the mask are optional independently of each other.
    if (auto* graphic = _maskGraphic.Get()) graphic->SetEnabled(isOn);
    if (auto* mask = _mask.Get()) mask->SetEnabled(isOn);
}

// Removes the smaller scale and the darkness a panel keeps while another lies over it, so it is
// shown afresh next time.
void ModalWindowBehaviour::OnDisable() {
    if (auto* content = _contentRect.Get()) content->SetLocalScale({1, 1, 1});
    if (auto* group = _modalContentBlackoutCanvasGroup.Get()) group->SetAlpha(0);
    if (auto* group = _modalFullBlackoutCanvasGroup.Get()) group->SetAlpha(0);
}

}  // namespace ui
