/*
 * Moves cache writes and deletions onto one worker thread, which runs them in the order they were
 * queued and updates the index after the disk. Each task counts as pending for its path until a
 * callback on the main thread takes it off and releases the actions waiting for that path. The
 * pending counts have no lock, so Enqueue, HasPendingWork and AfterPendingWork belong on the main
 * thread; the queue mutex guards only the queue and the stop flag.
 */
#include "modules/qvcs/Cache/QVCSCacheController.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "base/RegularFile.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace qvcs {

// Main-thread callbacks hold this weakly, so one that runs after the controller is gone does
// nothing.
struct QVCSCacheController::Shared {
    std::map<std::string, int> pending;
    std::map<std::string, std::vector<std::function<void()>>> waiting;
};

// Members are built in the order the class declares them and the thread starts at once, so worker_
// has to be declared after everything WorkerLoop uses.
QVCSCacheController::QVCSCacheController(std::shared_ptr<core::FileBinaryDataProvider> files,
                                         std::shared_ptr<CachedContentProvider> index, QVCSReporter report)
    : files_(std::move(files)),
      index_(std::move(index)),
      report_(std::move(report)),
      shared_(std::make_shared<Shared>()),
      worker_([this] { WorkerLoop(); }) {}

// Joining waits for the queue to drain, since the loop ends only once it is empty: queued writes
// are still carried out, while actions waiting on them may be dropped.
QVCSCacheController::~QVCSCacheController() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void QVCSCacheController::WorkerLoop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(queueMutex_);
            queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Enqueue can add work meanwhile. An exception leaving this call
        // would end the process, so tasks have to catch their own.
        work();
    }
}

void QVCSCacheController::Enqueue(const std::string& relativePath, std::function<void()> work) {
    ++shared_->pending[relativePath];
    std::weak_ptr<Shared> weak = shared_;
    auto task = [work = std::move(work), weak, relativePath] {
        work();
        core::EngineMainThreadDispatcher::EnqueueStatic([weak, relativePath] {
            auto shared = weak.lock();
            if (!shared) return;
            auto it = shared->pending.find(relativePath);
            // With two tasks queued for one path the count goes 2, 1, 0, and only the second
            // callback gets past this line.
            if (it == shared->pending.end() || --it->second > 0) return;
            shared->pending.erase(it);
            // Taken out before the calls, because an action may queue work or wait on the same
            // path again and so change these maps.
            auto waiting = std::move(shared->waiting[relativePath]);
            shared->waiting.erase(relativePath);
            for (auto& action : waiting)
                if (action) action();
        });
    };
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(task));
    }
    queueChanged_.notify_one();
}

bool QVCSCacheController::HasPendingWork(const std::string& relativePath) const {
    return shared_->pending.contains(relativePath);
}

void QVCSCacheController::AfterPendingWork(const std::string& relativePath, std::function<void()> action) {
    if (!HasPendingWork(relativePath)) {
        if (action) action();
        return;
    }
    shared_->waiting[relativePath].push_back(std::move(action));
}

bool QVCSCacheController::FileExists(const std::string& relativePath, GameHandledExceptionReason reason) {
    const auto path = ContentPath(relativePath);
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path, error);
    // A missing file is an ordinary "no" and is not reported.
    if (error && error != std::errc::no_such_file_or_directory) {
        report_(reason, path.string(), error.message());
        return false;
    }
    return exists;
}

bool QVCSCacheController::ClearDamage(const std::string& relativePath) {
    const auto path = ContentPath(relativePath);
    // A folder in the file's place stays while listed files lie in it: with "ui/a.png" listed,
    // "ui" is left alone.
    if (base::File::KindOf(path) == base::File::EntryKind::Directory && index_->HasContentBelow(relativePath))
        return false;
    const bool listed = index_->HasContent(relativePath);
    const auto state = base::ClearDamagedCacheEntry(
        path, qvr::QvrAssetArchive::kMaxArchiveBytes, [this](const std::filesystem::path& damaged) {
            report_(GameHandledExceptionReason::read_exception, damaged.string(),
                    "not a readable file; it is taken away and downloaded again");
        });
    if (state != base::CacheEntryState::Damaged) return false;
    if (listed) index_->RemoveContent(relativePath);
    return true;
}

bool QVCSCacheController::IsCached(const std::string& relativePath) {
    ClearDamage(relativePath);
    // Both must hold: an entry whose file is gone, or a file that was never listed, counts as not
    // cached.
    return index_->HasContent(relativePath) && FileExists(relativePath);
}

void QVCSCacheController::MarkCached(const std::string& relativePath) {
    if (FileExists(relativePath)) index_->AddContent(relativePath);
}

// For "a/b/c.bin" levels is 2, the number of slashes, so at most b and then a are removed after
// the file. The climb ends early at the root, outside it, or at a folder that still holds
// something. The first remove throws on failure, so the caller needs a catch.
void DeleteFileAndEmptyFolders(const std::filesystem::path& root, const std::filesystem::path& file, int levels) {
    std::filesystem::remove(file);
    const auto top = root.lexically_normal();
    auto folder = file.parent_path().lexically_normal();
    for (int i = 0; i < levels; ++i) {
        if (folder == top || folder.lexically_relative(top).empty() || *folder.lexically_relative(top).begin() == "..")
            break;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error) || error) break;
        std::filesystem::remove(folder, error);
        if (error) break;
        folder = folder.parent_path();
    }
}

void QVCSCacheController::Invalidate(const std::string& relativePath) {
    // A path with disk work queued may gain its file from that work: the deletion goes after it.
    if (!HasPendingWork(relativePath) && !FileExists(relativePath)) return;
    const auto root = files_->Folder();
    const auto file = ContentPath(relativePath);
    const int levels = static_cast<int>(std::count(relativePath.begin(), relativePath.end(), '/'));
    Enqueue(relativePath, [index = index_, report = report_, root, file, levels, relativePath] {
        try {
            std::error_code error;
            if (std::filesystem::exists(file, error)) DeleteFileAndEmptyFolders(root, file, levels);
            // Comes after the deletion: if that throws, the file's entry stays in the index.
            index->RemoveContent(relativePath);
        } catch (const std::exception& e) {
            report(GameHandledExceptionReason::write_exception, relativePath, e.what());
        }
    });
}

// The file is saved first, its CRC is read back from disk, and only then is the path listed, so a
// failed save adds no entry. An early return or a caught exception still ends the task normally,
// which lets the pending count drop.
void QVCSCacheController::WriteInBackground(const std::string& relativePath, Bytes bytes, std::uint32_t expectedCrc) {
    const auto file = ContentPath(relativePath);
    Enqueue(relativePath, [files = files_, index = index_, report = report_, file, relativePath,
                           bytes = std::move(bytes), expectedCrc] {
        try {
            if (!files->SaveData(relativePath, bytes)) {
                report(GameHandledExceptionReason::write_exception, relativePath, "cannot write the file");
                return;
            }
            // The download was checked already; an expected CRC of 0 means none was announced,
            // and the file is kept.
            const std::uint32_t written = core::CrcCalculator::GetCrc(file);
            if (expectedCrc == 0 || written == expectedCrc) {
                std::error_code error;
                if (std::filesystem::is_regular_file(file, error)) index->AddContent(relativePath);
            } else {
                std::filesystem::remove(file);
            }
        } catch (const std::exception& e) {
            report(GameHandledExceptionReason::write_exception, relativePath, e.what());
        }
    });
}

}  // namespace qvcs
