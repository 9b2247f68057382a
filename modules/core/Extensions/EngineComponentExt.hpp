#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "base/Exceptions.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/Extensions/Bounds.hpp"
#include "modules/core/Extensions/DownloadRequest.hpp"

namespace core {

namespace detail {

// A null action (an empty std::function or a null function pointer) is skipped when the wait is
// over; arguments are captured when the call is made.
template <class F, class... A>
std::function<void()> BindAction(F&& action, A&&... args) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || requires(const Fn& f) { f == nullptr; }) {
        if (action == nullptr) return {};
    }
    return [action = std::forward<F>(action), ... args = std::forward<A>(args)]() mutable {
        std::invoke(action, args...);
    };
}

enum class ZeroDelayStep { NextFrame, EndOfFrame };
engine::Routine DelayedAction(std::function<void()> action, float delay, bool isRealTime, ZeroDelayStep zeroStep);
engine::Routine FrameDelayedAction(std::function<void()> action, int frames);

inline engine::Component* CheckedHost(engine::Component* behaviour) {
    if (!behaviour) throw base::ArgumentNullException("behaviour");
    return behaviour;
}

}  // namespace detail

// Operations on script components: delayed and frame-delayed actions, a one-shot download, 2D
// tests on boxes and destroying a component's object. The delayed forms run as routines of
// `behaviour` and stop with it (or with their handle, stopped on that host). Main thread only.
class EngineComponentExt {
public:
    EngineComponentExt() = delete;

    static constexpr float ZeroDelayThreshold = 0.001f;
    static constexpr float ContactMargin = 0.0085f;

    // |delay| below the threshold waits one frame; a negative delay runs the action before the
    // call returns; otherwise `delay` seconds pass, unscaled when `isRealTime`.
    template <class F>
        requires std::invocable<F&>
    static engine::RoutineHandle InvokeAction(engine::Component* behaviour, F action, float delay,
                                              bool isRealTime = false) {
        return detail::CheckedHost(behaviour)->StartRoutine(detail::DelayedAction(
            detail::BindAction(std::move(action)), delay, isRealTime, detail::ZeroDelayStep::NextFrame));
    }

    // As above with one argument; a zero delay waits to the end of the current frame.
    template <class F, class A>
        requires std::invocable<F&, std::decay_t<A>&>
    static engine::RoutineHandle InvokeAction(engine::Component* behaviour, F action, float delay, A&& arg,
                                              bool isRealtime = false) {
        return detail::CheckedHost(behaviour)->StartRoutine(
            detail::DelayedAction(detail::BindAction(std::move(action), std::forward<A>(arg)), delay, isRealtime,
                                  detail::ZeroDelayStep::EndOfFrame));
    }

    // Two and three arguments: always scaled game time.
    template <class F, class A, class B>
        requires std::invocable<F&, std::decay_t<A>&, std::decay_t<B>&>
    static engine::RoutineHandle InvokeAction(engine::Component* behaviour, F action, A&& first, B&& second,
                                              float delay) {
        return detail::CheckedHost(behaviour)->StartRoutine(detail::DelayedAction(
            detail::BindAction(std::move(action), std::forward<A>(first), std::forward<B>(second)), delay, false,
            detail::ZeroDelayStep::EndOfFrame));
    }
    template <class F, class A, class B, class C>
        requires std::invocable<F&, std::decay_t<A>&, std::decay_t<B>&, std::decay_t<C>&>
    static engine::RoutineHandle InvokeAction(engine::Component* behaviour, F action, A&& first, B&& second, C&& third,
                                              float delay) {
        return detail::CheckedHost(behaviour)->StartRoutine(
            detail::DelayedAction(detail::BindAction(std::move(action), std::forward<A>(first), std::forward<B>(second),
                                                     std::forward<C>(third)),
                                  delay, false, detail::ZeroDelayStep::EndOfFrame));
    }

    // Runs after `frames` end-of-frame points, the first being the end of the current frame;
    // 0 or fewer runs at once.
    template <class F>
        requires std::invocable<F&>
    static engine::RoutineHandle DelayFrames(engine::Component* behaviour, F action, int frames) {
        return detail::CheckedHost(behaviour)->StartRoutine(
            detail::FrameDelayedAction(detail::BindAction(std::move(action)), frames));
    }
    template <class F, class A>
        requires std::invocable<F&, std::decay_t<A>&>
    static engine::RoutineHandle DelayFrames(engine::Component* behaviour, F action, A&& arg, int frames) {
        return detail::CheckedHost(behaviour)->StartRoutine(
            detail::FrameDelayedAction(detail::BindAction(std::move(action), std::forward<A>(arg)), frames));
    }

    using ProgressCallback = std::function<void(float)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using CompleteCallback = std::function<void(std::shared_ptr<DownloadRequest>)>;

    // One HTTP GET of `url`, `timeOut` whole seconds at most. `onProgress` runs in every step the
    // request is not done, from the step inside this call on; then exactly one of `onError`
    // (status 400 or above, transport failure) and `onComplete`, which receives the request.
    static void Download(engine::Component* behaviour, std::string url, int timeOut, ProgressCallback onProgress,
                         ErrorCallback onError, CompleteCallback onComplete);

    // X and Y only; edges count as inside.
    static bool ContainsXY(const Bounds& bounds1, engine::Vector3 point);
    static bool IntersectsXY(const Bounds& bounds1, const Bounds& bounds2);
    static bool IntersectsXY(const Bounds& bounds1, const Bounds& bounds2, engine::Vector3 addPosition);
    // How far `bounds2` may move in `direction` (right, left, up or down) before it touches
    // `bounds1`, less the contact margin; zero for any other direction or when they stay apart.
    static engine::Vector3 AllowableDistanceXY(const Bounds& bounds1, const Bounds& bounds2,
                                               engine::Vector3 addPosition, engine::Vector2 direction);

    // Destroys the component's object unless the component is missing or destroyed already.
    static void DestroyWithObject(const engine::Ref<engine::Component>& component);
    // Destroys the component alone.
    static void Destroy(engine::Component* component);
};

}  // namespace core
