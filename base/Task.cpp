/*
 * Runs cancellation callbacks on the thread that cancels, and runs posted work either on a fixed
 * set of worker threads or on whichever thread drains a queue. Tokens and sources share one
 * cancellation state, while a registration refers to it only weakly, by id. Each state and each
 * scheduler has its own mutex, which is released before callbacks or work are called, so these may
 * register, dispose or post again without deadlock.
 */
#include "base/Task.hpp"

#include <algorithm>
#include <map>

namespace base {
namespace detail {

// Shared by a source and its tokens. Callbacks are kept in registration order; `running_` names
// the callback the cancelling thread is inside, so a dispose from another thread can wait it out.
class CancellationState {
public:
    bool IsCancellationRequested() const noexcept { return cancelled_.load(std::memory_order_acquire); }

    // 0 when the callback ran at once because cancellation had already been requested.
    std::uint64_t Register(std::function<void()>& callback) {
        {
            // The flag is tested under the mutex `Cancel` holds when setting it. A callback
            // therefore either enters the map before the drain starts or sees the flag and runs at
            // once; none is left behind.
            std::lock_guard lock(mutex_);
            if (!cancelled_.load(std::memory_order_relaxed)) {
                const std::uint64_t id = nextId_++;
                callbacks_.emplace(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }

    void Unregister(std::uint64_t id) noexcept {
        std::unique_lock lock(mutex_);
        // Erased here means it was never picked, so it will not run. Otherwise it has finished or
        // is running now.
        if (callbacks_.erase(id) > 0) return;
        // A callback that disposes its own registration is on the runner thread; waiting there
        // would be waiting for itself.
        if (running_ == id && runner_ != std::this_thread::get_id()) {
            finished_.wait(lock, [&] { return running_ != id; });
        }
    }

    void Cancel() {
        std::unique_lock lock(mutex_);
        // A second caller returns at once, even while the first is still running callbacks.
        if (cancelled_.load(std::memory_order_relaxed)) return;
        cancelled_.store(true, std::memory_order_release);
        runner_ = std::this_thread::get_id();
        std::exception_ptr firstError;
        while (!callbacks_.empty()) {
            // Ids ascend, so the first node is the oldest callback. The map is read afresh on each
            // pass, so a callback unregistered meanwhile is skipped.
            auto node = callbacks_.extract(callbacks_.begin());
            running_ = node.key();
            lock.unlock();
            try {
                node.mapped()();
            } catch (...) {
                if (!firstError) firstError = std::current_exception();
            }
            node = {};  // release what the callback captured outside the lock
            lock.lock();
            // Reset only after the node is released, so a waiting `Unregister` returns once the
            // captures are gone too.
            running_ = 0;
            finished_.notify_all();
        }
        lock.unlock();
        if (firstError) std::rethrow_exception(firstError);
    }

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::map<std::uint64_t, std::function<void()>> callbacks_;
    // Starts at 1 because 0 means "no registration" and, in `running_`, "no callback running".
    std::uint64_t nextId_ = 1;
    std::uint64_t running_ = 0;
    std::thread::id runner_;
};

void ThrowInvalidTask() { throw InvalidOperationException("The task is empty: it was default-constructed."); }

void ThrowAlreadyCompleted() {
    throw InvalidOperationException(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

const std::shared_ptr<TaskScheduler>& CheckedScheduler(const std::shared_ptr<TaskScheduler>& scheduler) {
    if (!scheduler) throw ArgumentNullException("scheduler");
    return scheduler;
}

}  // namespace detail

// ---- cancellation ----

void CancellationTokenRegistration::Dispose() noexcept {
    if (id_ == 0) return;
    // If the source and its tokens are gone, so are the callbacks, and nothing needs
    // unregistering. Otherwise the locked pointer keeps the state alive during a wait.
    if (auto state = state_.lock()) state->Unregister(id_);
    id_ = 0;
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const noexcept { return state_ && state_->IsCancellationRequested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    // Checked before the state, so a null callback raises even on a token that can never be
    // cancelled.
    if (!callback) throw ArgumentNullException("callback");
    if (!state_) return {};
    const std::uint64_t id = state_->Register(callback);
    if (id == 0) return {};
    return CancellationTokenRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return state_->IsCancellationRequested(); }

void CancellationTokenSource::Cancel() { state_->Cancel(); }

// ---- schedulers ----

namespace {

// Joins the shared pool when static objects are destroyed at exit, even if something still
// holds the pool then.
struct DefaultPool {
    std::shared_ptr<WorkerPoolScheduler> pool;
    std::shared_ptr<TaskScheduler> scheduler;

    DefaultPool() {
        // `hardware_concurrency` may return 0 when unknown: 0 gives 4 threads, 6 gives 6 and 32
        // gives 8.
        const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 8);
        pool = std::make_shared<WorkerPoolScheduler>(threads);
        // The same pool under its base type, so that `Default` can return a reference instead of a
        // converted temporary.
        scheduler = pool;
    }
    ~DefaultPool() { pool->Shutdown(); }
};

}  // namespace

const std::shared_ptr<TaskScheduler>& TaskScheduler::Default() {
    static DefaultPool instance;
    return instance.scheduler;
}

WorkerPoolScheduler::WorkerPoolScheduler(std::size_t threadCount) {
    if (threadCount == 0) throw ArgumentOutOfRangeException("threadCount", "A pool needs at least one thread.");
    threads_.reserve(threadCount);
    // Workers start while this vector is still being filled, so `WorkerLoop` must not touch
    // `threads_`.
    for (std::size_t i = 0; i < threadCount; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPoolScheduler::~WorkerPoolScheduler() { Shutdown(); }

void WorkerPoolScheduler::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPoolScheduler::Shutdown() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Swapped out so that the dropped work is destroyed after the mutex is released; a
        // captured object's destructor may call `Post`.
        dropped.swap(queue_);
    }
    wake_.notify_all();
    dropped.clear();
    const auto self = std::this_thread::get_id();
    for (auto& thread : threads_) {
        // A later call, such as the destructor's after an explicit `Shutdown`, finds the threads
        // already joined and skips them.
        if (!thread.joinable()) continue;
        // Exiting from inside posted work must not join the thread that is exiting.
        if (thread.get_id() == self) thread.detach();
        else thread.join();
    }
}

void WorkerPoolScheduler::WorkerLoop() {
    for (;;) {
        // Declared inside the loop so that captures are destroyed before the worker waits again.
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is touched, so a stopping worker takes no further work.
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
            // Tasks keep their own errors; a raw posted error has nowhere to go.
        }
    }
}

void ManualScheduler::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t ManualScheduler::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue bounds the call: work that posts itself again runs next time
        // instead of looping here.
        batch.swap(queue_);
    }
    std::size_t ran = 0;
    while (!batch.empty()) {
        auto work = std::move(batch.front());
        batch.pop_front();
        try {
            work();
            ++ran;
        } catch (...) {
            // Put the rest back ahead of what was posted meanwhile, keeping the posting order.
            std::lock_guard lock(mutex_);
            // Walks backwards because each push goes to the front. With B and C left and D posted
            // meanwhile, pushing C and then B gives B, C, D. The piece that raised is not put
            // back.
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
            throw;
        }
    }
    return ran;
}

// Leaves out the batch a running `RunPending` has already taken.
std::size_t ManualScheduler::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace base
