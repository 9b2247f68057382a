#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "modules/core/DataManagement/FileBinaryDataProvider.hpp"
#include "modules/qvcs/Cache/CachedContentProvider.hpp"

namespace qvcs {

// Works on the cache through its index and the file system. Writes and deletions run on one
// worker thread of their own, in the order they were asked for, so the disk sees the operations
// of one path one after another; their end reaches the main thread through the main-thread
// dispatcher. Everything else here is main thread only.
class QVCSCacheController {
public:
    using Bytes = std::vector<std::uint8_t>;

    QVCSCacheController(std::shared_ptr<core::FileBinaryDataProvider> files,
                        std::shared_ptr<CachedContentProvider> index, QVCSReporter report);
    // Lets the queued disk work finish first: nothing asked for is lost.
    ~QVCSCacheController();
    QVCSCacheController(const QVCSCacheController&) = delete;
    QVCSCacheController& operator=(const QVCSCacheController&) = delete;

    // An error while checking counts as missing and is reported (`no_file` by default).
    bool FileExists(const std::string& relativePath,
                    GameHandledExceptionReason reason = GameHandledExceptionReason::no_file);
    // A path's entry that can't be read as an archive's regular file (a folder, a FIFO, a file
    // over the archives' size) loses its index entry and is taken out of the way, so the download
    // that follows fetches and writes it again. A folder that holds content the index lists is
    // that content's, not damage: it only reads as missing. True when damage was found. Only with
    // no disk work of the path queued.
    bool ClearDamage(const std::string& relativePath);
    // In the index and on disk (damage cleared first).
    bool IsCached(const std::string& relativePath);
    // Adds the path to the index when its file exists.
    void MarkCached(const std::string& relativePath);
    std::filesystem::path ContentPath(const std::string& relativePath) { return index_->GetContentPath(relativePath); }

    // Deletes the file, its index entry and the folders it leaves empty, on the worker.
    void Invalidate(const std::string& relativePath);
    // Writes the bytes and keeps them when the written file's CRC-32 is `expectedCrc` (or that is
    // 0); otherwise deletes the file again. On the worker.
    void WriteInBackground(const std::string& relativePath, Bytes bytes, std::uint32_t expectedCrc);

    // True while disk work of the path is queued or running.
    bool HasPendingWork(const std::string& relativePath) const;
    // Runs `action` on the main thread once the path's disk work has ended (at once when none).
    void AfterPendingWork(const std::string& relativePath, std::function<void()> action);

private:
    struct Shared;
    void Enqueue(const std::string& relativePath, std::function<void()> work);
    void WorkerLoop();

    std::shared_ptr<core::FileBinaryDataProvider> files_;
    std::shared_ptr<CachedContentProvider> index_;
    QVCSReporter report_;
    // Main-thread bookkeeping that dispatcher actions reach through a weak pointer.
    std::shared_ptr<Shared> shared_;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

// Deletes `file`, then up to `levels` folders above it that have become empty, stopping at the
// first that is not (and never at or above `root`).
void DeleteFileAndEmptyFolders(const std::filesystem::path& root, const std::filesystem::path& file, int levels);

}  // namespace qvcs
