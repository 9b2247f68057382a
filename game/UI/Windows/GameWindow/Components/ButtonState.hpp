#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

// One look of a button: the group shown while it is the current look and the button takes taps,
// and the one shown while it is current but not interactable. Every change cross-fades.
class ButtonState {
public:
    static constexpr float FadeDuration = 0.3f;
    // On a switch of looks the leaving one fades out this quickly and the coming one waits for
    // it, so two looks' labels never stand over each other.
    static constexpr float SwitchOutDuration = 0.1f;

    virtual ~ButtonState() = default;

    engine::Ref<engine::CanvasGroup> _activeCanvasGroup;
    engine::Ref<engine::CanvasGroup> _inactiveCanvasGroup;

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value);
    bool IsActive() const noexcept { return _isActive; }
    void SetIsActive(bool value);
    // The same as a switch of looks: leaving quickly, or coming after the other has left.
    void SwitchIsActive(bool value);

    // Hooks for looks with more to them; this one has nothing to add.
    virtual void UpdateData() {}
    virtual void OnDestroyInternal() {}

    // The fades it started last (killed before the next).
    const std::vector<engine::Tween>& Tweens() const noexcept { return _tweens; }

private:
    void UpdateAnimated(float showDelay = 0, float hideDuration = FadeDuration);

    std::vector<engine::Tween> _tweens;
    bool _interactable = false;
    bool _isActive = false;
};

}  // namespace game
