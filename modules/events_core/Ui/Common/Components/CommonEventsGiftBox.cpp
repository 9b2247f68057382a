/*
 * Plays the box's wobble as one endlessly looping sequence. Enabling the component starts it;
 * disabling stops it and puts the box back at its start angle. A new start angle set while it
 * plays restarts it, because the angle is built into the tweens.
 */
#include "modules/events_core/Ui/Common/Components/CommonEventsGiftBox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_core {

void CommonEventsGiftBox::SetStartAngle(float angle) {
    _startAngle = angle;
    if (!_sequence.IsActive()) return;
    StopAnimation(true);
    StartAnimation();
}

void CommonEventsGiftBox::OnEnable() {
    // The curve is built once, on the first enable, so later changes to _curveSettings have no
    // effect.
    if (!_isCurveConfigured) {
        _curve = ui::AnimationUtils::CreateCurve(_curveSettings.Point1.x, _curveSettings.Point1.y,
                                                 _curveSettings.Point2.x, _curveSettings.Point2.y);
        _isCurveConfigured = true;
    }
    StartAnimation();
}

void CommonEventsGiftBox::OnDisable() { StopAnimation(true); }

void CommonEventsGiftBox::OnDestroy() { StopAnimation(false); }

void CommonEventsGiftBox::StopAnimation(bool resetAngle) {
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = {};
    if (resetAngle)
        if (auto* box = _box.Get()) box->SetLocalRotationZ(_startAngle);
}

void CommonEventsGiftBox::StartAnimation() {
    auto* box = _box.Get();
    if (!box) return;
    StopAnimation(false);
    box->SetLocalRotationZ(_startAngle);
    auto rotate = [box, this](float to) {
        return engine::Tweens::To([box] { return box->localRotationZ(); },
                                  [box](float z) { box->SetLocalRotationZ(z); }, to, _duration)
            .SetEase(_curve);
    };
    _sequence = engine::Tweens::Sequence();
    _sequence.AppendInterval(_delay);
    // The first swing goes away from the side the box leans to.
    float sign = _startAngle >= 0 ? -1.0f : 1.0f;
    // With the defaults, 9 leads to -12, 12, -12, 12, -12, 12 and then back to 9; seven moves of
    // 0.1 s after a 3 s wait make a 3.7 s loop.
    for (int i = 0; i < _cycles; ++i) {
        _sequence.Append(rotate(_targetAngle * sign));
        sign = -sign;
    }
    _sequence.Append(rotate(_startAngle));
    _sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
}

}  // namespace events_core
