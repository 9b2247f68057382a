#pragma once

#include <atomic>
#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Routine.hpp"

namespace wrappers {

// The remote configuration's start-up wait: after the given seconds of unscaled time it is
// finished and raises `TimeoutReached`, unless it was stopped first. Main thread.
class ConfigTimeoutHandler : public virtual base::Object, public std::enable_shared_from_this<ConfigTimeoutHandler> {
public:
    base::SharedEvent<> TimeoutReached;

    bool IsFinished() const { return isFinished_.load(); }
    // Runs on the shared routine host; without a frame loop there is no host and the wait never
    // ends by itself.
    void Start(float timeout);
    // Ends the wait at once, without `TimeoutReached`.
    void Stop();

private:
    std::atomic<bool> isFinished_{false};
    engine::RoutineHandle _routine;
};

}  // namespace wrappers
