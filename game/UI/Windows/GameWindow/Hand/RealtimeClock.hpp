#pragma once

#include <memory>

namespace game {

// Seconds of real time since start-up. The quick-release rule of a dragged tile reads it; the
// game uses the wall clock, tests a clock they step.
class IRealtimeClock {
public:
    virtual ~IRealtimeClock() = default;
    virtual float RealtimeSinceStartup() const = 0;
};

// The engine's wall clock.
class EngineRealtimeClock final : public IRealtimeClock {
public:
    float RealtimeSinceStartup() const override;
    static std::shared_ptr<const IRealtimeClock> Shared();
};

// A clock that moves only when told.
class SteppedRealtimeClock final : public IRealtimeClock {
public:
    float RealtimeSinceStartup() const override { return _now; }
    void Advance(float seconds) { _now += seconds; }

private:
    float _now = 0;
};

}  // namespace game
