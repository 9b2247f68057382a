/*
 * Chains the operations on a path by keeping just the signal of the last one to enter. A newcomer
 * swaps in its own signal and gets the displaced one to wait for. Ending an operation completes
 * its signal, which lets the next one go.
 */
#include "modules/localdatastorage/IO/ProcessingFiles.hpp"

#include <vector>

namespace localdatastorage {

std::optional<base::Task<void>> ProcessingFiles::Enter(const std::string& fullPath, std::uint64_t& id,
                                                       base::TaskCompletionSource<void>& signal) {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    auto [it, added] = processingTaskByFile_.try_emplace(fullPath, Entry{id, signal.Task()});
    if (added) return std::nullopt;
    base::Task<void> previous = it->second.signal;
    it->second = Entry{id, signal.Task()};
    return previous;
}

void ProcessingFiles::OnProcessingEnded(const std::string& fullPath, std::uint64_t id,
                                        base::TaskCompletionSource<void>& signal) {
    {
        std::lock_guard lock(mutex_);
        auto it = processingTaskByFile_.find(fullPath);
        // With ids 1 and 2 entered, the entry holds 2, so the end of 1 must leave it: otherwise a
        // third would find no predecessor and overlap 2.
        if (it != processingTaskByFile_.end() && it->second.id == id) processingTaskByFile_.erase(it);
    }
    // Completed outside the lock, because an inline continuation may start the next operation
    // right here and need the mutex again.
    signal.TrySetResult();
}

void ProcessingFiles::WaitQueueSync(const std::string& fullPath) {
    std::optional<base::Task<void>> last;
    {
        std::lock_guard lock(mutex_);
        auto it = processingTaskByFile_.find(fullPath);
        if (it != processingTaskByFile_.end()) last = it->second.signal;
    }
    if (last) last->Wait();
}

void ProcessingFiles::WaitAllSync() {
    // Operations may enter during the waits, so the map is read again until it is empty. Entries
    // go before their signals complete, so a finished one isn't met twice.
    for (;;) {
        std::vector<base::Task<void>> last;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [path, entry] : processingTaskByFile_) last.push_back(entry.signal);
        }
        if (last.empty()) return;
        // A path's last signal ends after all of its earlier operations.
        for (auto& signal : last) signal.Wait();
    }
}

std::size_t ProcessingFiles::PendingPaths() const {
    std::lock_guard lock(mutex_);
    return processingTaskByFile_.size();
}

}  // namespace localdatastorage
