#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/Task.hpp"

namespace localdatastorage {

const std::shared_ptr<base::TaskScheduler>& InlineScheduler();

// The per-path queue: operations on one path run one after another in the order they entered,
// operations on different paths independently. Entering (finding the path's last operation and
// putting the new one in its place) is one step under a lock, so callers on any thread are
// ordered. Thread-safe.
class ProcessingFiles : public std::enable_shared_from_this<ProcessingFiles> {
public:
    // Starts `start()` once every earlier operation of the path has ended; the result is
    // delivered once the queue entry has been released. An error of `start` or of its task ends
    // the returned task the same way.
    template <class R>
    base::Task<R> RunInQueueAsync(const std::string& fullPath, std::function<base::Task<R>()> start);

    // Runs `fn` on the calling thread, in the queue like a queued operation: after every earlier
    // one, and before any that enters later. Blocks while earlier ones run.
    template <class F>
    auto RunInQueueSync(const std::string& fullPath, F&& fn) -> decltype(fn());

    // Blocks until every operation queued on the path so far has ended.
    void WaitQueueSync(const std::string& fullPath);

    // Blocks until every operation queued on any path has ended, those queued meanwhile included.
    // Operations run on the workers, never on the caller's thread, so the main thread may wait.
    void WaitAllSync();

    // Paths with pending operations (tests).
    std::size_t PendingPaths() const;

private:
    struct Entry {
        std::uint64_t id;
        base::Task<void> signal;
    };
    // Puts the new operation's signal in place and gives the previous one, if any.
    std::optional<base::Task<void>> Enter(const std::string& fullPath, std::uint64_t& id,
                                          base::TaskCompletionSource<void>& signal);
    void OnProcessingEnded(const std::string& fullPath, std::uint64_t id, base::TaskCompletionSource<void>& signal);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> processingTaskByFile_;
    std::uint64_t nextId_ = 1;
};

template <class R>
base::Task<R> ProcessingFiles::RunInQueueAsync(const std::string& fullPath, std::function<base::Task<R>()> start) {
    base::TaskCompletionSource<void> signal;
    std::uint64_t id = 0;
    const std::optional<base::Task<void>> previous = Enter(fullPath, id, signal);
    base::TaskCompletionSource<R> result;
    // The queue outlives every operation in it, whoever lets go of the storage first.
    auto self = shared_from_this();
    auto launch = [self, fullPath, id, signal, result, start = std::move(start)]() mutable {
        base::Task<R> operation;
        try {
            operation = start();
        } catch (...) {
            self->OnProcessingEnded(fullPath, id, signal);
            result.TrySetException(std::current_exception());
            return;
        }
        operation.ContinueWith(
            [self, fullPath, id, signal, result](base::Task<R> done) mutable {
                self->OnProcessingEnded(fullPath, id, signal);
                if (done.IsFaulted()) result.TrySetException(done.Exception());
                else if (done.IsCanceled()) result.TrySetCanceled();
                else result.TrySetResult(done.Result());
            },
            InlineScheduler());
    };
    if (previous) previous->ContinueWith([launch](base::Task<void>) mutable { launch(); }, InlineScheduler());
    else launch();
    return result.Task();
}

template <class F>
auto ProcessingFiles::RunInQueueSync(const std::string& fullPath, F&& fn) -> decltype(fn()) {
    base::TaskCompletionSource<void> signal;
    std::uint64_t id = 0;
    const std::optional<base::Task<void>> previous = Enter(fullPath, id, signal);
    if (previous) previous->Wait();
    struct Release {
        ProcessingFiles& queue;
        const std::string& path;
        std::uint64_t id;
        base::TaskCompletionSource<void>& signal;
        ~Release() { queue.OnProcessingEnded(path, id, signal); }
    } release{*this, fullPath, id, signal};
    return fn();
}

}  // namespace localdatastorage
