/*
 * Gives a button its press behaviour: scaling, a colour change and the tracking of its press
 * state. Pointer and selection events first make sure the button is initialized, then call a
 * transition, and only afterwards store the new state. Each transition works out its target scale
 * and hands it to PressTo, which ends the running press sequence and starts another or applies the
 * result at once. Derived classes join in through EnsureInitialized, UpdateColors and
 * UpdateLayout.
 */
#include "modules/uielements/UI/Buttons/ZellPressButton.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/Controller/Constants.hpp"
#include "modules/uielements/UI/Buttons/ZellAnimatedButton.hpp"

namespace uielements {

namespace {
// Keeps a mirrored button mirrored. A missing rect gives -1, which has no effect because PressTo
// then skips the scaling.
float ScaleSign(const engine::RectTransform* rect) { return rect && rect->localScale().x > 0 ? 1.0f : -1.0f; }
}  // namespace

// A key the theme does not know gives a transparent colour.
engine::Color ZellPressButton::ThemeColor(UiElementsThemeColorKey key) {
    engine::Color color;
    if (!themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) color = engine::Color::Clear();
    return color;
}

engine::Sequence ZellPressButton::PressTo(PressState pressState, engine::Vector3 scale, float duration, bool instant,
                                          bool restoreOnKill) {
    // Ending the old sequence comes first, because its kill handler may set the old target scale
    // and would undo the new one.
    KillPressAnimations();
    engine::RectTransform* rect = AnimationRect.Get();
    if (instant) {
        UpdateColors(pressState, 0, true);
        if (rect) rect->SetLocalScale(scale);
        return {};
    }
    SequencePress = engine::Tweens::Sequence();
    SequencePress.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    SequencePress.AppendInterval(0);
    if (rect) SequencePress.Insert(0, engine::DOScale(rect, scale, duration).SetEase(Constants::DefaultCurve()));
    if (engine::Sequence colors = UpdateColors(pressState, duration, false)) SequencePress.Insert(0, colors);
    // A release or a disable that is cut short still lands on its full scale. A press has no such
    // handler.
    if (restoreOnKill)
        SequencePress.OnKill([ref = engine::Ref<engine::RectTransform>(rect), scale] {
            if (ref) ref->SetLocalScale(scale);
        });
    return SequencePress;
}

engine::Sequence ZellPressButton::TransitionToPressed(bool instant) {
    const float s = ScaleSign(AnimationRect.Get());
    const float p = Animation.PressedScale;
    // For a PressedScale of 0.9 the target is (0.9, 0.9, 1), or (-0.9, 0.9, 1) when the rect is
    // mirrored.
    return PressTo(PressState::Pressed, {s * p, p, 1}, Animation.PressDownDuration, instant, false);
}

engine::Sequence ZellPressButton::TransitionToNormal(bool instant) {
    // Compares with the state before the transition, so callers must store the new state after
    // this call; storing it first would skip the animation.
    if (pressState_ == PressState::Normal) return {};
    const float s = ScaleSign(AnimationRect.Get());
    return PressTo(PressState::Normal, {s, 1, 1}, Animation.PressUpDuration, instant, true);
}

engine::Sequence ZellPressButton::TransitionToDisabled(bool instant) {
    if (pressState_ == PressState::Disabled) return {};
    const float s = ScaleSign(AnimationRect.Get());
    return PressTo(PressState::Disabled, {s, 1, 1}, Animation.PressDownDuration, instant, true);
}

void ZellPressButton::KillPressAnimations() {
    if (SequencePress) SequencePress.Kill(true);
    SequencePress = {};
}

// Works by the id that the press, colour, background and badge sequences share, so it stops them
// together, unlike KillPressAnimations.
void ZellPressButton::KillAllAnimations() { engine::Tweens::Kill(engine::TweenId(gameObject()), false); }

void ZellPressButton::OnPointerDown(engine::PointerEventData& data) {
    if (!IsInteractable()) return;
    EnsureInitialized();
    if (EnableScaleAnimations) {
        TransitionToPressed(false);
        pressState_ = PressState::Pressed;
    }
    engine::Button::OnPointerDown(data);
}

void ZellPressButton::OnPointerExit(engine::PointerEventData& data) {
    if (!IsInteractable()) return;
    EnsureInitialized();
    if (EnableScaleAnimations) {
        TransitionToNormal(false);
        pressState_ = PressState::Normal;
    }
    engine::Button::OnPointerExit(data);
}

void ZellPressButton::DoStateTransition(SelectionState selection, bool instant) {
    EnsureInitialized();
    // With the flag off, neither the scale, the colours nor the stored state change, since the
    // colours are updated through PressTo.
    if (!EnableScaleAnimations) return;
    switch (selection) {
        case SelectionState::Normal:
            // A non-instant Normal matters only when the button was disabled; otherwise the
            // current look stays.
            if (!instant && pressState_ != PressState::Disabled) return;
            TransitionToNormal(instant);
            pressState_ = PressState::Normal;
            return;
        case SelectionState::Highlighted:
            TransitionToNormal(instant);
            pressState_ = PressState::Normal;
            return;
        case SelectionState::Pressed:
            // OnPointerDown has already started the animated press, so only an instant one is
            // handled here.
            if (!instant) return;
            TransitionToPressed(true);
            pressState_ = PressState::Pressed;
            return;
        case SelectionState::Selected: return;
        case SelectionState::Disabled:
            TransitionToDisabled(instant);
            pressState_ = PressState::Disabled;
            return;
    }
}

void ZellPressButton::OnRectTransformDimensionsChange() {
    engine::Button::OnRectTransformDimensionsChange();
    engine::RectTransform* root = Root.Get();
    // Size changes can arrive before initialization; they are ignored, and Width stays as it was,
    // so the next change is still noticed.
    if (!root || !IsInitialized) return;
    const float width = root->rect().width;
    if (ApproximatelyEqual(width, Width)) return;
    Width = width;
    UpdateLayout();
}

}  // namespace uielements
