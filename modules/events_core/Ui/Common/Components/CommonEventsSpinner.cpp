/*
 * Turns its own transform round in an endless tween sequence, started on enable and killed on
 * disable or destroy.
 */
#include "modules/events_core/Ui/Common/Components/CommonEventsSpinner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

namespace events_core {

void CommonEventsSpinner::Kill() {
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = {};
}

void CommonEventsSpinner::OnEnable() {
    // Ends any sequence still running, so two never turn the transform at once.
    Kill();
    transform()->SetLocalRotationZ(0);
    auto* self = transform();
    _sequence = engine::Tweens::Sequence();
    // Two linear halves, 0 to -180 and -180 to -360, take 0.3 s each at the default cycle of 0.6
    // s.
    _sequence.Append(engine::Tweens::To([self] { return self->localRotationZ(); },
                                        [self](float z) { self->SetLocalRotationZ(z); }, -180.0f, _cycleTime / 2)
                         .SetEase(engine::Ease::Linear));
    _sequence.Append(engine::Tweens::To([self] { return self->localRotationZ(); },
                                        [self](float z) { self->SetLocalRotationZ(z); }, -360.0f, _cycleTime / 2)
                         .SetEase(engine::Ease::Linear));
    // An angle of -360 looks the same as 0, so the restart shows no jump.
    _sequence.SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(gameObject());
}

void CommonEventsSpinner::OnDisable() {
    Kill();
    transform()->SetLocalRotationZ(0);
}

void CommonEventsSpinner::OnDestroy() { Kill(); }

}  // namespace events_core
