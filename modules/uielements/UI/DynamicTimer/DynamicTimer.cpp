/*
 * Builds an endless loop of four wait-then-turn steps when enabled and kills it when disabled.
 */
#include "modules/uielements/UI/DynamicTimer/DynamicTimer.hpp"

#include "engine/tween/TweenShortcuts.hpp"

namespace uielements {

void DynamicTimer::OnEnable() {
    if (!_arrowDynamic) return;
    engine::RectTransform* hand = _arrowDynamic.Get();
    hand->SetLocalRotationZ(0);
    _animationSequence = engine::Tweens::Sequence();
    // With the default times a step takes 0.7 + 0.3 s, so a loop lasts 4 s.
    for (float target : {-90.0f, -180.0f, -270.0f, 0.0f}) {
        _animationSequence.AppendInterval(_quarterDelay);
        _animationSequence.Append(engine::DOLocalRotate(hand, target, _quarterDuration).SetEase(_quarterEase));
    }
    _animationSequence.SetLoops(-1, engine::LoopType::Restart).SetUpdate(_isIndependentUpdate);
}

void DynamicTimer::OnDisable() {
    // The hand stays where it stopped; OnEnable resets it.
    if (_animationSequence) _animationSequence.Kill(false);
    _animationSequence = {};
}

}  // namespace uielements
