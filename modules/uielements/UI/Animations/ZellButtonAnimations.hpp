/*
 * Declares the contract for animating a button's state changes, two implementations of it and the
 * settings each one reads. A transition kills the button's running tweens, then either applies the
 * new look at once or returns a sequence leading to it. Settings are held by shared pointer and
 * read at each transition, so a change to them affects the next transition and not the one under
 * way.
 */
#pragma once

#include <memory>

#include "engine/tween/Sequence.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"

namespace uielements {

// A forward declaration is enough here because the button is used only through pointers.
class ZellAnimatedButton;

// Animates an animated button's changes of state. Each operation returns the sequence it started,
// or an empty handle when it started none.
class IZellButtonAnimation : public virtual base::Object {
public:
    // With instant set, the implementations here apply the look at once and return an empty
    // handle, so callers must test the handle before chaining on it.
    virtual engine::Sequence TransitionToPressed(ZellAnimatedButton* button, bool instant) = 0;
    virtual engine::Sequence TransitionToNormal(ZellAnimatedButton* button, bool instant) = 0;
    virtual engine::Sequence TransitionToDisabled(ZellAnimatedButton* button, bool instant) = 0;
    virtual engine::Sequence UpdateColors(ZellAnimatedButton* button, ZellButtonState state, float duration,
                                          bool instant) = 0;
};

class ZellButtonDefaultAnimationSettings {
public:
    float Duration = 0.15f;
    // Used for the way back to normal; pressing and disabling use Duration.
    float DurationBack = 0.3f;
    engine::AnimationCurve DefaultCurve;

    ZellButtonDefaultAnimationSettings();
    // The values are stored as given, without a range check.
    ZellButtonDefaultAnimationSettings(float duration, float durationBack, engine::AnimationCurve curve)
        : Duration(duration), DurationBack(durationBack), DefaultCurve(std::move(curve)) {}
};

class ZellButtonScaleAnimationSettings {
public:
    float Duration = 0.15f;
    float DurationBack = 0.3f;
    // An absolute scale for x and y, not a factor: a button resting at 2 is pressed to 0.9 and
    // returns to 1.
    float PressedScale = 0.9f;
    engine::AnimationCurve DefaultCurve;

    ZellButtonScaleAnimationSettings();
    ZellButtonScaleAnimationSettings(float duration, float durationBack, float pressedScale,
                                     engine::AnimationCurve curve)
        : Duration(duration), DurationBack(durationBack), PressedScale(pressedScale), DefaultCurve(std::move(curve)) {}
};

// Fades the button's colours toward the state's.
class ZellButtonDefaultAnimation : public IZellButtonAnimation {
public:
    // A null argument is replaced by default settings, so settings_ is not null after
    // construction.
    explicit ZellButtonDefaultAnimation(std::shared_ptr<ZellButtonDefaultAnimationSettings> settings);

    const std::shared_ptr<ZellButtonDefaultAnimationSettings>& Settings() const noexcept { return settings_; }

    engine::Sequence TransitionToPressed(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence TransitionToNormal(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence TransitionToDisabled(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence UpdateColors(ZellAnimatedButton* button, ZellButtonState state, float duration,
                                  bool instant) override;
    // Kills the button's tweens without completing them (their kill steps run).
    virtual void KillAnimations(ZellAnimatedButton* button);

private:
    engine::Sequence To(ZellAnimatedButton* button, ZellButtonState state, float duration, bool instant);
    std::shared_ptr<ZellButtonDefaultAnimationSettings> settings_;
};

// Fades the colours and scales the button; a mirrored button stays mirrored.
class ZellButtonScaleAnimation : public IZellButtonAnimation {
public:
    explicit ZellButtonScaleAnimation(std::shared_ptr<ZellButtonScaleAnimationSettings> settings);

    const std::shared_ptr<ZellButtonScaleAnimationSettings>& Settings() const noexcept { return settings_; }

    engine::Sequence TransitionToPressed(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence TransitionToNormal(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence TransitionToDisabled(ZellAnimatedButton* button, bool instant) override;
    engine::Sequence UpdateColors(ZellAnimatedButton* button, ZellButtonState state, float duration,
                                  bool instant) override;
    // Colours end on their target, but an interrupted press keeps the scale it had reached.
    virtual void KillAnimations(ZellAnimatedButton* button);

private:
    // With restoreOnKill set, the target scale is applied even when the sequence ends early.
    engine::Sequence To(ZellAnimatedButton* button, ZellButtonState state, float duration, float scale, bool instant,
                        bool restoreOnKill);
    std::shared_ptr<ZellButtonScaleAnimationSettings> settings_;
};

}  // namespace uielements
