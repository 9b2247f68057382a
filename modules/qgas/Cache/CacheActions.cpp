/*
 * Runs cache work so that what it throws becomes a report, either on the calling thread or on a
 * detached, counted one. One mutex and one condition variable serve both the sleeping threads and
 * StopAndWait, which blocks until the count is zero. DoOnNewThread wraps its action in DoSafely
 * before handing it to Start, whose thread body catches nothing.
 */
#include "modules/qgas/Cache/CacheActions.hpp"

#include <exception>
#include <thread>

#include "engine/core/Debug.hpp"
#include "modules/qgas/Constants.hpp"

namespace qgas {

namespace {

// Rethrows the exception being handled to read its text, so it may only be called inside a catch
// block; elsewhere the bare throw ends the process.
std::string CurrentMessage() {
    try {
        throw;
    } catch (const std::exception& error) { return error.what(); } catch (...) {
        return "unknown error";
    }
}

}  // namespace

bool CacheThreads::Start(std::function<void()> action) {
    {
        // Counted before the thread exists: if the thread counted itself, StopAndWait could see
        // zero and return just before it began.
        std::lock_guard lock(mutex_);
        ++running_;
    }
    try {
        std::thread([self = shared_from_this(), action = std::move(action)]() mutable {
            action();
            // The task's captures go before the count does, so nothing of it outlives the wait.
            action = nullptr;
            std::lock_guard lock(self->mutex_);
            --self->running_;
            self->changed_.notify_all();
        }).detach();
        return true;
    } catch (...) {
        // Takes the count back, or StopAndWait would wait for a thread that does not exist.
        std::lock_guard lock(mutex_);
        --running_;
        changed_.notify_all();
        return false;
    }
}

bool CacheThreads::SleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // The predicate sends a sleeper back to sleep when the wake-up came from a finishing thread.
    // Once stopping_ is set, this returns false at once.
    return !changed_.wait_for(lock, duration, [&] { return stopping_; });
}

// Must not be called from one of the group's own threads, whose count would stay above zero while
// it waits.
void CacheThreads::StopAndWait() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return running_ == 0; });
}

void CacheActions::Report(GameHandledException reason, const std::optional<std::string>& stringObj,
                          const std::optional<std::string>& message) {
    engine::Debug::LogError("[QGAS] " + std::string(ToString(reason)) + " " + stringObj.value_or("") + ": " +
                            message.value_or(""));
    Analytics::SendGameHandledExceptionMainTread(Constants::ModuleName, reason, stringObj, message);
}

bool CacheActions::DoSafely(const std::function<void()>& action, GameHandledException reason,
                            const std::optional<std::string>& stringObj) {
    try {
        action();
        return true;
    } catch (...) {
        Report(reason, stringObj, CurrentMessage());
        return false;
    }
}

bool CacheActions::DoSafely(const std::function<void()>& action, const std::function<void()>& onFailed,
                            const std::optional<std::string>& stringObj) {
    try {
        action();
        return true;
    } catch (...) { Report(GameHandledException::write_exception, stringObj, CurrentMessage()); }
    // Runs outside the try, so an error of its own passes to the surrounding DoSafely when
    // DoOnNewThreadSafely started the work.
    if (onFailed) onFailed();
    return false;
}

bool CacheActions::DoOnNewThread(CacheThreads& threads, std::function<void()> action, GameHandledException reason,
                                 const std::optional<std::string>& stringObj) {
    // An error leaving a thread would end the process: it is reported like any other.
    auto guarded = [action = std::move(action), reason, stringObj] { DoSafely(action, reason, stringObj); };
    if (threads.Start(std::move(guarded))) return true;
    Report(reason, stringObj, "A worker thread could not be started");
    return false;
}

bool CacheActions::DoOnNewThreadSafely(CacheThreads& threads, std::function<void()> action,
                                       std::function<void()> onFailed, const std::optional<std::string>& stringObj) {
    // The original is moved into the thread's action, so a copy is kept for the case where no
    // thread starts.
    auto failed = onFailed;
    const bool started = DoOnNewThread(
        threads,
        [action = std::move(action), onFailed = std::move(onFailed), stringObj] {
            DoSafely(action, onFailed, stringObj);
        },
        GameHandledException::write_exception, stringObj);
    if (!started && failed) failed();
    return started;
}

}  // namespace qgas
