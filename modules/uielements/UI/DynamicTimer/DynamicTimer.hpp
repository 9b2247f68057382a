#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uielements {

// A clock hand that ticks a quarter turn at a time, clockwise, while enabled.
class DynamicTimer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _arrowDynamic;
    float _quarterDuration = 0.3f;
    float _quarterDelay = 0.7f;
    engine::Ease _quarterEase = engine::Ease::OutSine;
    bool _isIndependentUpdate = true;

    const engine::Sequence& AnimationSequence() const noexcept { return _animationSequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence _animationSequence;
};

}  // namespace uielements
