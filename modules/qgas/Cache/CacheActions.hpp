#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "modules/qgas/Analytics.hpp"

namespace qgas {

// The worker threads of one cache: a thread per task, counted so that the cache's end can wait
// for them, and woken early from their sleeps when it comes.
class CacheThreads : public std::enable_shared_from_this<CacheThreads> {
public:
    // Always held by a shared pointer: each thread keeps its group alive to its last step.
    // Starts `action` on a new thread; false when no thread could be started.
    [[nodiscard]] bool Start(std::function<void()> action);
    // Sleeps up to `duration`; false when the cache is ending.
    bool SleepFor(std::chrono::milliseconds duration);
    // Wakes the sleepers and waits until every started thread has finished.
    void StopAndWait();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;
    bool stopping_ = false;
};

// File work with error reporting: every error is reported (source "QGAS", sent on the main
// thread) and written to the engine's error log; none reaches the caller.
class CacheActions {
public:
    CacheActions() = delete;

    // True when the action ran without an error.
    static bool DoSafely(const std::function<void()>& action, GameHandledException reason,
                         const std::optional<std::string>& stringObj);
    // On an error: write_exception, then `onFailed`.
    static bool DoSafely(const std::function<void()>& action, const std::function<void()>& onFailed,
                         const std::optional<std::string>& stringObj);
    // A thread that runs the action; a thread that cannot start is reported with `reason`.
    static bool DoOnNewThread(CacheThreads& threads, std::function<void()> action, GameHandledException reason,
                              const std::optional<std::string>& stringObj);
    static bool DoOnNewThreadSafely(CacheThreads& threads, std::function<void()> action, std::function<void()> onFailed,
                                    const std::optional<std::string>& stringObj);

    static void Report(GameHandledException reason, const std::optional<std::string>& stringObj,
                       const std::optional<std::string>& message);
};

}  // namespace qgas
