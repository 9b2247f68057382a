#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game::utils {

// A wait-then-call started on a live host (see game::RoutineUtils::SafeStartRoutine).
class RoutineUtils {
public:
    RoutineUtils() = delete;

    // Waits `seconds` (tween time when `tweenContext`, else scaled game time), then calls
    // `complete` when one is given. An empty handle when the host cannot run routines.
    static engine::RoutineHandle WaitForSeconds(engine::Component* host, float seconds,
                                                std::function<void()> complete = {}, bool tweenContext = false);
};

}  // namespace game::utils
