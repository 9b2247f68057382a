#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include "base/Task.hpp"

namespace event_preparation::testing {

// Worker threads for a test's storage that know how much of their work is queued or still
// running, so the test waits for the file work it started instead of sleeping a guessed while.
class TrackedWorkers final : public base::TaskScheduler {
public:
    explicit TrackedWorkers(std::size_t threads = 2) : pool_(std::make_unique<base::WorkerPoolScheduler>(threads)) {}
    ~TrackedWorkers() override { pool_.reset(); }

    void Post(std::function<void()> work) override {
        if (!work) return;
        {
            std::lock_guard lock(mutex_);
            ++busy_;
        }
        // The count drops only once the work has returned, so what it posted to the main queue is
        // already there when the workers read idle.
        pool_->Post([this, work = std::move(work)] {
            struct Done {
                TrackedWorkers& owner;
                ~Done() { owner.Finished(); }
            } done{*this};
            work();
        });
    }

    bool Idle() const {
        std::lock_guard lock(mutex_);
        return busy_ == 0;
    }

    // Waits up to `limit` for no work to be queued or running; true when that is so.
    bool WaitIdle(std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [&] { return busy_ == 0; });
    }

private:
    void Finished() {
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable idle_;
    std::size_t busy_ = 0;
    std::unique_ptr<base::WorkerPoolScheduler> pool_;
};

}  // namespace event_preparation::testing
