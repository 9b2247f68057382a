#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/Object.hpp"

namespace base {

// ---- cancellation ----

namespace detail {
class CancellationState;
}

// A callback registered with a cancellation token, unregistered when this is disposed or
// destroyed. Disposing waits for the callback when it is running on another thread, so once
// `Dispose` returns the callback neither runs nor is running.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept {
        if (this != &other) {
            Dispose();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose() noexcept;

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// The observing side of a cancellation. A default token (`None()`) is never cancelled.
// Copies observe the same source; all members are thread-safe.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return state_ != nullptr; }

    // Raises `OperationCanceledException` once cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` once when cancellation is requested, on the cancelling thread; at once on
    // this thread when it already was. A token that can never be cancelled keeps nothing.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// The cancelling side. Copies share one cancellation.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const noexcept;

    // Requests cancellation and runs the registered callbacks, in registration order, on this
    // thread; later calls do nothing. Every callback runs even when one raises; the first error
    // raised is raised again afterwards.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// ---- schedulers ----

// Where queued work runs. `Post` is thread-safe for every scheduler.
class TaskScheduler : public virtual Object {
public:
    virtual void Post(std::function<void()> work) = 0;

    // The shared worker pool for file and other background work. Its workers are joined at
    // process exit; work that has not started by then is dropped.
    static const std::shared_ptr<TaskScheduler>& Default();
};

// A small fixed pool of worker threads taking work in posting order. An error raised by posted
// work is swallowed there (tasks keep theirs in the task) and never leaves a worker thread.
class WorkerPoolScheduler final : public TaskScheduler {
public:
    explicit WorkerPoolScheduler(std::size_t threadCount);
    ~WorkerPoolScheduler() override;
    WorkerPoolScheduler(const WorkerPoolScheduler&) = delete;
    WorkerPoolScheduler& operator=(const WorkerPoolScheduler&) = delete;

    void Post(std::function<void()> work) override;
    std::size_t ThreadCount() const noexcept { return threads_.size(); }

    // Stops taking work, drops the work that has not started and joins the workers once the
    // running work has returned. Later posts are dropped.
    void Shutdown();

private:
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// A queue drained by its owner: the engine's main thread drains one each frame, so work posted
// from any thread runs on the main thread.
class ManualScheduler final : public TaskScheduler {
public:
    void Post(std::function<void()> work) override;

    // Runs, on the calling thread and in posting order, the work queued before this call; work
    // posted meanwhile waits for the next call. When one piece raises, the rest stays queued and
    // the error is raised here. Returns how many pieces ran.
    std::size_t RunPending();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// ---- tasks ----

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

enum class TaskStatus { Pending, RanToCompletion, Faulted, Canceled };

// What every copy of one task shares. Completion happens once; waiters and continuations are
// released after the value is in place.
class TaskStateBase {
public:
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const {
        std::lock_guard lock(mutex_);
        return status_;
    }
    std::exception_ptr Error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    void Wait() const {
        std::unique_lock lock(mutex_);
        completed_.wait(lock, [&] { return status_ != TaskStatus::Pending; });
    }
    template <class Rep, class Period>
    [[nodiscard]] bool WaitFor(std::chrono::duration<Rep, Period> timeout) const {
        std::unique_lock lock(mutex_);
        return completed_.wait_for(lock, timeout, [&] { return status_ != TaskStatus::Pending; });
    }

    // Runs `continuation` once the task has completed: at once on this thread when it already
    // has, else on the completing thread.
    void OnCompleted(std::function<void()> continuation) {
        {
            std::lock_guard lock(mutex_);
            if (status_ == TaskStatus::Pending) {
                continuations_.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    bool TrySetException(std::exception_ptr error) {
        return Complete(TaskStatus::Faulted, [&] { error_ = std::move(error); });
    }
    bool TrySetCanceled() {
        return Complete(TaskStatus::Canceled, [] {});
    }

protected:
    template <class Fill>
    bool Complete(TaskStatus status, Fill&& fill) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            if (status_ != TaskStatus::Pending) return false;
            fill();
            status_ = status;
            continuations.swap(continuations_);
        }
        completed_.notify_all();
        for (auto& continuation : continuations) continuation();
        return true;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable completed_;
    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        // The value is built before the lock, so a raising constructor leaves the task pending.
        T built(std::forward<U>(value));
        return Complete(TaskStatus::RanToCompletion, [&] { value_.emplace(std::move(built)); });
    }
    // Only after completion, which orders the write of the value before this read.
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        return Complete(TaskStatus::RanToCompletion, [] {});
    }
};

[[noreturn]] void ThrowInvalidTask();
[[noreturn]] void ThrowAlreadyCompleted();
const std::shared_ptr<TaskScheduler>& CheckedScheduler(const std::shared_ptr<TaskScheduler>& scheduler);

// Runs `fn` into `state`: its value completes the task, its error faults it. An
// `OperationCanceledException` cancels it instead when `token` was cancelled.
template <class R, class F, class... Args>
void RunInto(TaskState<R>& state, const CancellationToken& token, F& fn, Args&&... args) {
    try {
        if constexpr (std::is_void_v<R>) {
            std::invoke(fn, std::forward<Args>(args)...);
            state.TrySetResult();
        } else {
            state.TrySetResult(std::invoke(fn, std::forward<Args>(args)...));
        }
    } catch (const OperationCanceledException&) {
        if (token.IsCancellationRequested()) state.TrySetCanceled();
        else state.TrySetException(std::current_exception());
    } catch (...) { state.TrySetException(std::current_exception()); }
}

}  // namespace detail

// The handle of a piece of work that completes once: with a value (`Task<void>`: none), with an
// error, or cancelled. Copies share the same task; all members are thread-safe. A
// default-constructed task is empty: its members raise `InvalidOperationException`.
template <class T>
class Task {
public:
    using ValueType = T;
    using ResultReference = std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>>;

    Task() = default;

    bool IsValid() const noexcept { return state_ != nullptr; }
    bool IsCompleted() const { return State().Status() != detail::TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return State().Status() == detail::TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return State().Status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return State().Status() == detail::TaskStatus::Canceled; }

    // Blocks until the task has completed, however it completed.
    void Wait() const { State().Wait(); }
    // False when the task has not completed within `timeout`.
    template <class Rep, class Period>
    [[nodiscard]] bool Wait(std::chrono::duration<Rep, Period> timeout) const {
        return State().WaitFor(timeout);
    }

    // Waits, then gives the value; raises the stored error of a faulted task and
    // `OperationCanceledException` for a cancelled one. The reference lives as long as any copy
    // of this task.
    ResultReference Result() const {
        const auto& state = State();
        state.Wait();
        switch (state.Status()) {
            case detail::TaskStatus::Faulted: std::rethrow_exception(state.Error());
            case detail::TaskStatus::Canceled: throw OperationCanceledException("A task was canceled.");
            default: break;
        }
        if constexpr (!std::is_void_v<T>) return state.Value();
    }

    // The error of a faulted task, else null.
    std::exception_ptr Exception() const { return State().Error(); }

    // Once this task has completed, however it completed, posts `fn(task)` to `scheduler`; the
    // returned task completes with what `fn` returns or raises.
    template <class F>
    auto ContinueWith(F fn, std::shared_ptr<TaskScheduler> scheduler = TaskScheduler::Default()) const
        -> Task<std::invoke_result_t<F&, Task<T>>> {
        using R = std::invoke_result_t<F&, Task<T>>;
        State();
        detail::CheckedScheduler(scheduler);
        auto next = std::make_shared<detail::TaskState<R>>();
        // The antecedent is held weakly while it waits, so a task that never completes does not
        // keep itself alive through its own continuation; it is alive while it completes.
        std::weak_ptr<detail::TaskState<T>> weak = state_;
        state_->OnCompleted([weak, next, fn = std::move(fn), scheduler = std::move(scheduler)]() mutable {
            scheduler->Post([antecedent = Task<T>(weak.lock()), next, fn = std::move(fn)]() mutable {
                detail::RunInto(*next, CancellationToken(), fn, antecedent);
            });
        });
        return Task<R>(std::move(next));
    }

    // Posts `fn()` to `scheduler`. When `token` is cancelled before the work starts, the task is
    // cancelled and `fn` never runs; an `OperationCanceledException` that `fn` raises after
    // cancellation also cancels it. Any other error is stored in the task. `Task<>::Run` takes
    // its value type from `fn`; `Task<T>::Run` converts what `fn` returns to T.
    template <class F>
    static auto Run(F fn, CancellationToken token = {},
                    std::shared_ptr<TaskScheduler> scheduler = TaskScheduler::Default()) {
        using R = std::conditional_t<std::is_void_v<T>, std::invoke_result_t<F&>, T>;
        detail::CheckedScheduler(scheduler);
        auto state = std::make_shared<detail::TaskState<R>>();
        scheduler->Post([state, fn = std::move(fn), token = std::move(token)]() mutable {
            if (token.IsCancellationRequested()) {
                state->TrySetCanceled();
                return;
            }
            detail::RunInto(*state, token, fn);
        });
        return Task<R>(std::move(state));
    }

    // A task that has already completed with `value`.
    template <class U>
    static Task<std::decay_t<U>> FromResult(U&& value) {
        auto state = std::make_shared<detail::TaskState<std::decay_t<U>>>();
        state->TrySetResult(std::forward<U>(value));
        return Task<std::decay_t<U>>(std::move(state));
    }
    static Task<void> CompletedTask() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TrySetResult();
        return Task<void>(std::move(state));
    }

    // Completes once every task has: faulted with the first faulted task's error (in the given
    // order) when one faulted, else cancelled when one was cancelled, else with the values in
    // the given order (`Task<void>` for void tasks). No tasks: completed at once.
    template <class U>
    static auto WhenAll(std::vector<Task<U>> tasks)
        -> Task<std::conditional_t<std::is_void_v<U>, void, std::vector<U>>>;

private:
    template <class>
    friend class Task;
    template <class>
    friend class TaskCompletionSource;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    const detail::TaskState<T>& State() const {
        if (!state_) detail::ThrowInvalidTask();
        return *state_;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
template <class U>
auto Task<T>::WhenAll(std::vector<Task<U>> tasks) -> Task<std::conditional_t<std::is_void_v<U>, void, std::vector<U>>> {
    using R = std::conditional_t<std::is_void_v<U>, void, std::vector<U>>;
    for (const auto& task : tasks) {
        if (!task.IsValid()) throw ArgumentException("The tasks argument included a null value.", "tasks");
    }
    auto result = std::make_shared<detail::TaskState<R>>();
    if (tasks.empty()) {
        if constexpr (std::is_void_v<U>) result->TrySetResult();
        else result->TrySetResult(std::vector<U>());
        return Task<R>(std::move(result));
    }

    // Each task records its outcome in its own slot as it completes; the last one to complete
    // decides. The join does not hold the tasks, so one that never completes leaks nothing.
    struct Slot {
        detail::TaskStatus status = detail::TaskStatus::Pending;
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<U>, char, U>> value;
    };
    struct Join {
        std::vector<Slot> slots;
        std::atomic<std::size_t> remaining;
    };
    auto join = std::make_shared<Join>();
    join->slots.resize(tasks.size());
    join->remaining.store(tasks.size());

    auto finish = [result](Join& all) {
        for (auto& slot : all.slots) {
            if (slot.status == detail::TaskStatus::Faulted) {
                result->TrySetException(slot.error);
                return;
            }
        }
        for (auto& slot : all.slots) {
            if (slot.status != detail::TaskStatus::RanToCompletion) {
                result->TrySetCanceled();
                return;
            }
        }
        if constexpr (std::is_void_v<U>) {
            result->TrySetResult();
        } else {
            try {
                std::vector<U> values;
                values.reserve(all.slots.size());
                for (auto& slot : all.slots) values.push_back(std::move(*slot.value));
                result->TrySetResult(std::move(values));
            } catch (...) { result->TrySetException(std::current_exception()); }
        }
    };

    for (std::size_t i = 0; i < tasks.size(); ++i) {
        std::weak_ptr<detail::TaskState<U>> weak = tasks[i].state_;
        tasks[i].state_->OnCompleted([join, finish, i, weak] {
            Slot& slot = join->slots[i];
            if (const auto state = weak.lock()) {
                slot.status = state->Status();
                slot.error = state->Error();
                if constexpr (!std::is_void_v<U>) {
                    if (slot.status == detail::TaskStatus::RanToCompletion) {
                        try {
                            slot.value.emplace(state->Value());
                        } catch (...) {
                            slot.status = detail::TaskStatus::Faulted;
                            slot.error = std::current_exception();
                        }
                    }
                }
            }
            if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) finish(*join);
        });
    }
    return Task<R>(std::move(result));
}

// The producing side of a task that something other than a function completes: a callback, a
// queue, another thread. Copies complete the same task.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    base::Task<T> Task() const { return base::Task<T>(state_); }

    // The Try forms answer false when the task had already completed; the others raise
    // `InvalidOperationException` then.
    template <class... U>
        requires(std::is_void_v<T> ? sizeof...(U) == 0 : sizeof...(U) == 1)
    bool TrySetResult(U&&... value) {
        return state_->TrySetResult(std::forward<U>(value)...);
    }
    template <class... U>
        requires(std::is_void_v<T> ? sizeof...(U) == 0 : sizeof...(U) == 1)
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) detail::ThrowAlreadyCompleted();
    }

    bool TrySetException(std::exception_ptr error) {
        if (!error) throw ArgumentNullException("exception");
        return state_->TrySetException(std::move(error));
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) detail::ThrowAlreadyCompleted();
    }

    bool TrySetCanceled() { return state_->TrySetCanceled(); }
    void SetCanceled() {
        if (!TrySetCanceled()) detail::ThrowAlreadyCompleted();
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace base
