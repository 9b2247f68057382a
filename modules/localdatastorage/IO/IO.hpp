#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Task.hpp"
#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/localdatastorage/IO/Backups.hpp"
#include "modules/localdatastorage/IO/Disk.hpp"
#include "modules/localdatastorage/IO/ProcessingFiles.hpp"
#include "modules/localdatastorage/IO/Results.hpp"

namespace localdatastorage {

// The storage's file layer: reads the latest backup of a record with fallback to older ones,
// writes the next backup crash-safely and rotates the set, and orders the operations on each
// record through its per-path queue. Failures, a folder that can't be made or listed among them,
// come back as results and are reported; no file system error is raised.
//
// Every operation on a record, synchronous or not, takes its turn in that record's queue, so a
// synchronous write never picks the index of a pending asynchronous one or deletes its file.
class IO {
public:
    struct Services {
        std::shared_ptr<IFileSystem> fileSystem;
        std::shared_ptr<AnalyticEvents> analytic;
        std::shared_ptr<Disk> disk;
        // Where queued file work runs.
        std::shared_ptr<base::TaskScheduler> workers;
    };

    IO(int saveFilesCount, Services services);

    ReadResult Read(const std::string& fullPath);
    // Completes on the thread that finished the file work, never back on the caller's.
    base::Task<ReadResult> ReadAsync(const std::string& fullPath, base::CancellationToken token = {});
    // Absent bytes stand for no data at all.
    [[nodiscard]] WriteResult Write(const std::string& fullPath, const std::optional<Bytes>& bytes);
    base::Task<WriteResult> WriteAsync(const std::string& fullPath, std::optional<Bytes> bytes,
                                       base::CancellationToken token = {});
    // True also for a folder that is there but can't be listed: the read that follows says why.
    bool IsExists(const std::string& fullPath);
    // `IsExists` and then `Read` in one turn of the record and one listing of its folder: nothing
    // when the record has no file, else what the read gives.
    std::optional<ReadResult> ReadIfExists(const std::string& fullPath);
    // Removes every file named like a backup of the record, badly numbered ones included; a
    // folder that can't be listed is reported as a failed deletion.
    void DeleteFileWithBackups(const std::string& fullPath);
    // The same removal on a worker, in the record's turn in its queue: a read that comes later
    // finds nothing and a write that comes later lands after it. False for a path that is not a
    // record's or a folder that can't be listed.
    base::Task<bool> DeleteFileWithBackupsAsync(const std::string& fullPath);

    // Raised on the writing thread when a write failed for lack of space.
    std::uint64_t AddOutOfDiskSpace(std::function<void()> handler);
    void RemoveOutOfDiskSpace(std::uint64_t token);

    int SaveFilesCount() const;
    ProcessingFiles& Queue();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace localdatastorage
