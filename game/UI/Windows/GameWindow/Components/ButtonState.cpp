/*
 * Turns the interactable and active flags into fades of two canvas groups. Each setter stores its
 * flag and then restarts both fades through UpdateAnimated; those that change the active flag call
 * UpdateData in between, so a subclass can refresh its content first.
 */
#include "game/UI/Windows/GameWindow/Components/ButtonState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

void ButtonState::SetInteractable(bool value) {
    _interactable = value;
    UpdateAnimated();
}

void ButtonState::SetIsActive(bool value) {
    _isActive = value;
    UpdateData();
    UpdateAnimated();
}

void ButtonState::SwitchIsActive(bool value) {
    _isActive = value;
    UpdateData();
    UpdateAnimated(value ? SwitchOutDuration : 0, SwitchOutDuration);
}

void ButtonState::UpdateAnimated(float showDelay, float hideDuration) {
    for (engine::Tween& tween : _tweens)
        if (tween.IsActive()) tween.Kill();
    _tweens.clear();
    const auto fade = [this, showDelay, hideDuration](engine::CanvasGroup* group, bool shown) {
        if (group == nullptr) return;
        _tweens.push_back(engine::DOFade(group, shown ? 1.0f : 0.0f, shown ? FadeDuration : hideDuration)
                              .SetDelay(shown ? showDelay : 0)
                              .SetEase(DesignConstants::MainCurve_25_01_25_1())
                              .SetLink(group->gameObject()));
    };
    // At most one group is shown: an active look picks one by the interactable flag, and an
    // inactive look fades both to 0.
    fade(_activeCanvasGroup.Get(), _interactable && _isActive);
    fade(_inactiveCanvasGroup.Get(), !_interactable && _isActive);
}

}  // namespace game
