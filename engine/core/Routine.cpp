/*
 * Schedules routines: each started coroutine gets a task that records its host, its outermost
 * frame (`top`), the innermost suspended one (`current`) and what it waits for. An awaiter stores
 * the wait, the frame loop's passes test it, and Resume runs the next step. Stopping can happen at
 * any moment, even from inside the routine's own step, so ending a task and destroying its
 * coroutine are kept apart. Tasks stay in the shared list until no pass is walking it.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/detail/EngineState.hpp"

namespace engine {
namespace detail {
namespace {

void LogRoutineError(const std::exception_ptr& error, const Component* host) {
    try {
        // Rethrown so that it is the current exception when the logger looks at it.
        std::rethrow_exception(error);
    } catch (...) { LogCurrentException("routine", host); }
}

// Safe to call twice: the first call settles the host's count and drops the host pointer, later
// ones return at once.
void Finish(RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    if (task.host) {
        --RoutineAccess::Count(*task.host);
        task.host = nullptr;
    }
    // A routine stopped from inside its own step is torn down once the step returns.
    if (!task.running && task.top) std::exchange(task.top, {}).destroy();
}

void Resume(const std::shared_ptr<RoutineTask>& task) {
    State& state = TheState();
    // Cleared before the step so that an old wait cannot carry over; the step's next co_await
    // records a new one.
    task->wait = Wait{};
    task->waitFrame = state.frameCount;
    task->waitDuringEndOfFrame = state.inEndOfFrame;
    task->running = true;
    // Resumes the innermost routine, while completion is judged on `top`, since a nested routine
    // ending does not end the task.
    task->current.resume();
    task->running = false;
    if (task->top.done()) {
        // Logged before Finish, which clears the host that the message needs.
        if (task->top.promise().error) LogRoutineError(task->top.promise().error, task->host);
        Finish(*task);
    } else if (task->stopRequested) {
        Finish(*task);
    }
    // Needed when the routine was stopped during its own step: Finish had already marked it
    // finished but left the coroutine alive, and calling it again does nothing. Destroying `top`
    // also destroys nested routines held in its frame.
    if (task->finished && task->top) std::exchange(task->top, {}).destroy();
}

bool ReadyInRoutinePhase(RoutineTask& task, const State& state) {
    // Makes each wait last at least a frame: WaitSeconds(0) awaited in frame 10 ends in frame 11.
    if (state.frameCount <= task.waitFrame) return false;
    switch (task.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::ScaledSeconds: return state.time >= task.wait.until;
        case WaitKind::RealtimeSeconds: return state.unscaledTime >= task.wait.until;
        case WaitKind::Until: return !task.wait.predicate || task.wait.predicate();
        case WaitKind::While: return !task.wait.predicate || !task.wait.predicate();
    }
    return false;
}

bool ReadyAtEndOfFrame(const RoutineTask& task, const State& state) {
    if (task.wait.kind != WaitKind::EndOfFrame) return false;
    // Awaited during frame 10's updates, this is ready at the end of frame 10; awaited in that
    // end-of-frame phase itself, it has to wait for a later frame.
    return state.frameCount > task.waitFrame || !task.waitDuringEndOfFrame;
}

}  // namespace

void BeginWait(Routine::promise_type& promise, std::coroutine_handle<> waiter, Wait wait) {
    RoutineTask* task = promise.task;
    if (!task) return;
    task->current = waiter;
    task->wait = std::move(wait);
}

void RunRoutines(bool endOfFrame) {
    State& state = TheState();
    ++state.routinePassDepth;
    // Routines started during the pass are appended and, having just run, are not ready yet.
    for (std::size_t i = 0; i < state.tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = state.tasks[i];
        if (task->finished || task->running) continue;
        bool ready = false;
        try {
            ready = endOfFrame ? ReadyAtEndOfFrame(*task, state) : ReadyInRoutinePhase(*task, state);
        } catch (...) {
            // A failing predicate ends its routine like any other error inside it.
            LogCurrentException("routine", task->host);
            Finish(*task);
            continue;
        }
        if (ready) Resume(task);
    }
    --state.routinePassDepth;
    // Removing entries earlier would shift the indices of a pass still under way, so the outermost
    // one cleans up.
    if (state.routinePassDepth == 0) CompactRoutines();
}

void StopRoutinesOf(Component* host) {
    // The per-host count avoids a search for components without routines and ends the loop early
    // below.
    if (!host || RoutineAccess::Count(*host) == 0) return;
    State& state = TheState();
    for (std::size_t i = 0; i < state.tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = state.tasks[i];
        if (task->host != host || task->finished) continue;
        // A routine that stops its own host is still executing here; Resume destroys it after the
        // step returns.
        if (task->running) task->stopRequested = true;
        Finish(*task);
        if (RoutineAccess::Count(*host) == 0) break;
    }
}

void CompactRoutines() {
    State& state = TheState();
    if (state.routinePassDepth > 0) return;
    std::erase_if(state.tasks,
                  [](const std::shared_ptr<RoutineTask>& task) { return task->finished && !task->running; });
}

void ClearRoutines() {
    State& state = TheState();
    // The list is moved out first because destroying a coroutine runs the destructors of its
    // locals, which could reach the scheduler again.
    auto tasks = std::move(state.tasks);
    state.tasks.clear();
    for (auto& task : tasks) Finish(*task);
    tasks.clear();
}

RoutineHandle StartRoutineOn(Component& host, Routine routine) {
    State& state = TheState();
    if (!routine.Valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->host = &host;
    // The task owns the coroutine from here on, not the Routine object.
    task->top = routine.Release();
    task->top.promise().task = task.get();
    task->current = task->top;
    // Counted and listed before the first step, so a routine that ends or stops its host during
    // that step is found and the count balances.
    ++RoutineAccess::Count(host);
    state.tasks.push_back(task);
    Resume(task);
    return RoutineAccess::MakeHandle(task);
}

void StopRoutineOn(Component& host, const RoutineHandle& handle) {
    std::shared_ptr<RoutineTask> task = RoutineAccess::Task(handle);
    // A handle started by another component is ignored, as is one that has already ended.
    if (!task || task->finished || task->host != &host) return;
    if (task->running) task->stopRequested = true;
    Finish(*task);
}

}  // namespace detail

// ---- Routine awaiters --------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    // A nested routine passes control straight back to the one awaiting it, in the same frame. An
    // outermost one stays suspended at its end, where Resume can still read its error and destroy
    // it.
    if (promise.continuation) {
        if (promise.task) promise.task->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    detail::RoutineTask* task = parent.promise().task;
    // Sharing the parent's task lets waits inside the child be recorded on the task the frame loop
    // checks. The child then starts at once.
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void detail::SecondsWait::await_suspend(Routine::Handle self) {
    const State& state = TheState();
    const double clock = kind == WaitKind::ScaledSeconds ? state.time : state.unscaledTime;
    // Stored as a point on the clock, not a countdown: 0.5 seconds from 12.0 ends in the first
    // later frame whose clock reads at least 12.5.
    BeginWait(self.promise(), self, Wait{kind, clock + static_cast<double>(seconds), {}});
}

bool RoutineHandle::IsRunning() const noexcept {
    auto task = task_.lock();
    // A finished task can still be in the list until the next clean-up, so being alive is not
    // enough.
    return task && !task->finished;
}

// ---- Component routines ------------------------------------------------------------------------

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    // Refusal is logged, not thrown. The routine is destroyed with the parameter, and none of its
    // body has run because it starts suspended.
    if (destroying_ || !IsAlive() || !gameObject_->activeInHierarchy()) {
        Debug::LogError("a routine cannot start on '" + gameObject_->name() +
                        "': the game object is inactive or destroyed");
        return {};
    }
    return detail::StartRoutineOn(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { detail::StopRoutineOn(*this, handle); }

void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

}  // namespace engine
