#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Exceptions.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

// The error a routine of the screens raises with its own message.
class RoutineException : public base::Exception {
public:
    using base::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "RoutineException"; }
};

// Delayed actions on a live host: each starts a routine on the host only when it can run there,
// so a screen that is already gone or hidden never runs the action.
class RoutineUtils {
public:
    RoutineUtils() = delete;

    // Starts the routine when the host is alive and its object is active; otherwise starts nothing
    // and returns an empty handle.
    static engine::RoutineHandle SafeStartRoutine(engine::Component* host, engine::Routine routine);
    static void SafeStopRoutine(engine::Component* host, const engine::RoutineHandle& routine);

    // Runs `completed` after the end of this frame. An error it throws stays inside: it is
    // reported as a handled failure and goes no further. `invoker` names the caller.
    static engine::RoutineHandle DoAfterFrame(engine::Component* host, std::function<void()> completed,
                                              std::string_view invoker = {});
    // Runs `completed` after `framesCount` ends of frame, at once when it is 0 or less.
    static engine::RoutineHandle DoAfterFrames(engine::Component* host, int framesCount,
                                               std::function<void()> completed);

    static engine::Routine IeDoAfterFrames(int framesCount, std::function<void()> completed);
    static engine::Routine IeDoAfterFrame(std::function<void()> completed, std::string stackTrace,
                                          engine::Component* obj, std::string invoker);

    // The failure message: "IeDoAfterFrame - Exception: ..." with the host, the invoker and both
    // stack traces.
    static std::string ComposeFailure(std::string_view error, std::string_view hostName, std::string_view invoker,
                                      std::string_view invokeStackTrace, std::string_view exceptionStackTrace);
};

}  // namespace game
