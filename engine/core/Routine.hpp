#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct RoutineTask;
struct RoutineAccess;
}  // namespace detail

// A routine: a coroutine stepped by the frame loop.
//
//     Routine Blink() {
//         for (;;) { Toggle(); co_await WaitSeconds(0.5f); }
//     }
//     StartRoutine(Blink());
//
// Calling the function only creates the routine; `Component::StartRoutine` runs its first step
// at once (up to its first wait) and the frame loop resumes it when its wait is over. A routine
// belongs to the component that started it and stops when that component's game object is
// deactivated or destroyed. `co_await OtherRoutine()` runs another routine nested inside this one
// and resumes here as soon as it ends, in the same frame; an error it raises comes out of the
// `co_await`. An error that leaves a started routine ends only that routine and is logged.
//
// Lambdas that are coroutines must not capture what they need (the captures die with the lambda
// object before the routine ends): pass it as parameters instead.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // False for a moved-from routine.
    bool Valid() const noexcept { return static_cast<bool>(handle_); }

    // Running another routine nested in this one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

    // Hands the coroutine over to the frame loop (used by `Component::StartRoutine`).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    void Destroy() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

// A started routine, as returned by `Component::StartRoutine`; empty when the routine could not
// be started. Copies name the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True until the routine ends or is stopped.
    bool IsRunning() const noexcept;
    explicit operator bool() const noexcept { return !task_.expired(); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return !a.task_.owner_before(b.task_) && !b.task_.owner_before(a.task_);
    }

private:
    friend struct detail::RoutineAccess;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<detail::RoutineTask> task_;
};

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealtimeSeconds, Until, While };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // clock value the seconds waits end at
    std::function<bool()> predicate;  // for Until and While
};

// Records what the innermost running routine of the task waits for; defined with the scheduler.
void BeginWait(Routine::promise_type& promise, std::coroutine_handle<> waiter, Wait wait);

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) { BeginWait(self.promise(), self, Wait{Kind, 0, {}}); }
    void await_resume() const noexcept {}
};

struct SecondsWait {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self);
    void await_resume() const noexcept {}
};

struct PredicateWait {
    WaitKind kind;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) { BeginWait(self.promise(), self, Wait{kind, 0, std::move(predicate)}); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes in the next frame's routine phase (after the updates).
inline detail::SimpleWait<detail::WaitKind::NextFrame> NextFrame() { return {}; }
// Resumes at the end of the frame, after drawing; awaited during that phase, at the end of the next.
inline detail::SimpleWait<detail::WaitKind::EndOfFrame> EndOfFrame() { return {}; }
// The end-of-frame wait as an object made once and awaited again and again.
class WaitForEndOfFrame : public detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
// Waits the given seconds of scaled time (never ends while the time scale is 0); at least a frame.
inline detail::SecondsWait WaitSeconds(float seconds) { return {detail::WaitKind::ScaledSeconds, seconds}; }
// Waits the given seconds of unscaled time; at least a frame.
inline detail::SecondsWait WaitSecondsRealtime(float seconds) { return {detail::WaitKind::RealtimeSeconds, seconds}; }
// Polled once per frame in the routine phase, from the next frame on; an empty predicate counts as true.
inline detail::PredicateWait WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, std::move(predicate)};
}
// Polled like WaitUntil; ends when the predicate turns false (an empty one counts as false).
inline detail::PredicateWait WaitWhile(std::function<bool()> predicate) {
    return {detail::WaitKind::While, std::move(predicate)};
}

}  // namespace engine
