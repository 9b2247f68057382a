/*
 * Builds the tween sequences that carry a button from one visual state to another, as colours
 * alone or as colours with a scale. Each transition goes through To, which turns away a null
 * button or an unchanged state, kills what runs under the button's id and then starts the new
 * change. Both animations share the colour helpers, so missing parts and interrupted fades are
 * treated alike. The button's state is read here and not written, so a transition has to be
 * requested before that state changes.
 */
#include "modules/uielements/UI/Animations/ZellButtonAnimations.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "modules/uielements/Controller/Constants.hpp"
#include "modules/uielements/UI/Buttons/ZellAnimatedButton.hpp"

namespace uielements {

namespace {

// A part that is null is skipped. Instant changes and kill steps both come through here, so they
// end on the same look.
void SetColors(ZellAnimatedButton& button, const ZellButtonColors& colors) {
    if (auto* background = button.Background.Get()) background->SetColor(colors.Background);
    if (auto* text = button.Text.Get()) text->SetColor(colors.Text);
    if (auto* shadow = button.Shadow.Get()) shadow->SetColor(colors.Shadow);
}

// The button's sequences carry its object as id and die with it.
engine::Sequence OwnSequence(ZellAnimatedButton* button) {
    auto sequence = engine::Tweens::Sequence();
    // KillOwn finds the sequence by this id; without it the old sequence would go on running
    // beside the next one.
    sequence.SetId(button->gameObject()).SetLink(button->gameObject()).SetEase(engine::Ease::Linear);
    return sequence;
}

engine::Sequence ColorSequence(ZellAnimatedButton* button, ZellButtonState state, float duration, bool instant,
                               const engine::AnimationCurve& curve) {
    if (!button) return {};
    std::shared_ptr<ZellButtonColors> colors = button->GetButtonColors(state);
    if (!colors) return {};
    if (instant) {
        SetColors(*button, *colors);
        return {};
    }
    engine::Sequence sequence = OwnSequence(button);
    bool first = true;
    auto place = [&](const engine::TweenBase& tween) {
        // The first part present is appended and the rest join it, so they run side by side: three
        // parts at 0.15 s take 0.15 s, not 0.45 s. With no background, the text takes the first
        // place.
        if (first) sequence.Append(tween);
        else sequence.Join(tween);
        first = false;
    };
    if (auto* background = button->Background.Get())
        place(engine::DOColor(background, colors->Background, duration).SetEase(curve));
    if (auto* text = button->Text.Get()) place(engine::DOColor(text, colors->Text, duration).SetEase(curve));
    if (auto* shadow = button->Shadow.Get()) place(engine::DOColor(shadow, colors->Shadow, duration).SetEase(curve));
    // Ending early, or being replaced, still leaves the state's look.
    engine::Ref<ZellAnimatedButton> ref(button);
    // The captured shared pointer keeps the colours alive until the kill step. The reference is
    // tested because the kill may come from the destruction of the button's object.
    sequence.OnKill([ref, colors] {
        if (ref && ref->gameObject()) SetColors(*ref.Get(), *colors);
    });
    return sequence;
}

void KillOwn(ZellAnimatedButton* button) {
    if (button && button->gameObject()) engine::Tweens::Kill(engine::TweenId(button->gameObject()), false);
}

}  // namespace

ZellButtonDefaultAnimationSettings::ZellButtonDefaultAnimationSettings() : DefaultCurve(Constants::DefaultCurve()) {}
ZellButtonScaleAnimationSettings::ZellButtonScaleAnimationSettings() : DefaultCurve(Constants::DefaultCurve()) {}

// ---- default ---------------------------------------------------------------------------------

ZellButtonDefaultAnimation::ZellButtonDefaultAnimation(std::shared_ptr<ZellButtonDefaultAnimationSettings> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<ZellButtonDefaultAnimationSettings>()) {}

engine::Sequence ZellButtonDefaultAnimation::To(ZellAnimatedButton* button, ZellButtonState state, float duration,
                                                bool instant) {
    // Asking for the current state returns before the kill, so a running animation goes on
    // undisturbed.
    if (!button || button->State() == state) return {};
    // The kill has to come first: the old sequence's kill step paints the old target colours,
    // which would overwrite an instant change made before it, and a new sequence would carry the
    // same id and be killed too.
    KillAnimations(button);
    return UpdateColors(button, state, duration, instant);
}

engine::Sequence ZellButtonDefaultAnimation::TransitionToPressed(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Pressed, settings_->Duration, instant);
}
engine::Sequence ZellButtonDefaultAnimation::TransitionToNormal(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Normal, settings_->DurationBack, instant);
}
engine::Sequence ZellButtonDefaultAnimation::TransitionToDisabled(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Disabled, settings_->Duration, instant);
}
engine::Sequence ZellButtonDefaultAnimation::UpdateColors(ZellAnimatedButton* button, ZellButtonState state,
                                                          float duration, bool instant) {
    // Called directly, this neither compares states nor kills a running fade; To does both
    // beforehand.
    return ColorSequence(button, state, duration, instant, settings_->DefaultCurve);
}
void ZellButtonDefaultAnimation::KillAnimations(ZellAnimatedButton* button) { KillOwn(button); }

// ---- scale -----------------------------------------------------------------------------------

ZellButtonScaleAnimation::ZellButtonScaleAnimation(std::shared_ptr<ZellButtonScaleAnimationSettings> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<ZellButtonScaleAnimationSettings>()) {}

engine::Sequence ZellButtonScaleAnimation::To(ZellAnimatedButton* button, ZellButtonState state, float duration,
                                              float scale, bool instant, bool restoreOnKill) {
    if (!button || button->State() == state) return {};
    KillAnimations(button);
    engine::RectTransform* rect = button->AnimationRect.Get();
    // The sign of the current x scale is kept so that mirroring survives: a button at x = -1
    // pressed to 0.9 gets the target (-0.9, 0.9, 1).
    const float sign = rect && rect->localScale().x > 0 ? 1.0f : -1.0f;
    const engine::Vector3 target{sign * scale, scale, 1};
    if (instant) {
        UpdateColors(button, state, duration, true);
        if (rect) rect->SetLocalScale(target);
        return {};
    }
    engine::Sequence sequence = OwnSequence(button);
    if (rect) sequence.Append(engine::DOScale(rect, target, duration).SetEase(settings_->DefaultCurve));
    // The handle is empty when the button has no colours for the state; the scale then runs alone.
    // Without a rect the colours are appended instead of joined, as nothing precedes them.
    if (engine::Sequence colors = UpdateColors(button, state, duration, false)) {
        if (rect) sequence.Join(colors);
        else sequence.Append(colors);
    }
    // A killed return to scale 1 jumps to its target, so the next transition starts from full
    // size. A killed press stays where it was: stopped at 0.95, the button grows back from 0.95
    // without a jump.
    if (restoreOnKill) {
        engine::Ref<engine::RectTransform> ref(rect);
        sequence.OnKill([ref, target] {
            if (ref && ref->gameObject()) ref->SetLocalScale(target);
        });
    }
    return sequence;
}

engine::Sequence ZellButtonScaleAnimation::TransitionToPressed(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Pressed, settings_->Duration, settings_->PressedScale, instant, false);
}
engine::Sequence ZellButtonScaleAnimation::TransitionToNormal(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Normal, settings_->DurationBack, 1, instant, true);
}
engine::Sequence ZellButtonScaleAnimation::TransitionToDisabled(ZellAnimatedButton* button, bool instant) {
    return To(button, ZellButtonState::Disabled, settings_->Duration, 1, instant, true);
}
engine::Sequence ZellButtonScaleAnimation::UpdateColors(ZellAnimatedButton* button, ZellButtonState state,
                                                        float duration, bool instant) {
    return ColorSequence(button, state, duration, instant, settings_->DefaultCurve);
}
void ZellButtonScaleAnimation::KillAnimations(ZellAnimatedButton* button) { KillOwn(button); }

}  // namespace uielements
