#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"

namespace events_core {

// A loading spinner: one full turn per cycle, on unscaled time, while enabled.
class CommonEventsSpinner : public engine::Component {
public:
    float _cycleTime = 0.6f;

    bool IsSpinning() const { return _sequence.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Kill();
    engine::Sequence _sequence;
};

}  // namespace events_core
