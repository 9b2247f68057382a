#include "modules/localdatastorage/IO/IO.hpp"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "modules/localdatastorage/LocalStorageConstants.hpp"

namespace localdatastorage {

struct IO::State : std::enable_shared_from_this<IO::State> {
    int saveFilesCount = 3;
    Services services;
    DataRemover remover;
    std::shared_ptr<ProcessingFiles> queue = std::make_shared<ProcessingFiles>();

    std::mutex handlersMutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> outOfDiskSpace;
    std::uint64_t nextHandler = 1;

    Backups List(const PathData& pathData) {
        return Backups(pathData, saveFilesCount, services.fileSystem, services.analytic, remover);
    }

    void OnOutOfDiskSpace() {
        std::vector<std::function<void()>> handlers;
        {
            std::lock_guard lock(handlersMutex);
            for (auto& entry : outOfDiskSpace) handlers.push_back(entry.second);
        }
        for (auto& handler : handlers) handler();
    }

    // ---- reading ----

    ReadResult::Restore RestoreOf(const Backups& backups) {
        auto self = shared_from_this();
        return [self, backups] { return self->GetRestoredBackups(backups); };
    }

    // One backup file, whole.
    ReadResult ReadOne(const std::string& path, const Backups& backups, bool offerRestore,
                       const base::CancellationToken& token) {
        try {
            token.ThrowIfCancellationRequested();
            Bytes bytes = services.fileSystem->ReadFile(path, LocalStorageConstants::MaxRecordBytes);
            token.ThrowIfCancellationRequested();
            if (bytes.empty()) return ReadResult::FromFailure(ReadFailureReason::FileIsEmpty, backups, nullptr);
            return ReadResult::FromSuccess(std::move(bytes), backups,
                                           offerRestore ? RestoreOf(backups) : ReadResult::Restore());
        } catch (const base::OperationCanceledException&) {
            if (token.IsCancellationRequested())
                return ReadResult::FromFailure(ReadFailureReason::OperationCanceled, backups, nullptr);
            return ReadResult::FromFailure(ReadFailureReason::Undefined, backups, std::current_exception());
        } catch (...) {
            return ReadResult::FromFailure(ReadFailureReason::Undefined, backups, std::current_exception());
        }
    }

    ReadResult ReadLatest(const PathData& pathData, const base::CancellationToken& token) {
        Backups backups = Backups::CreateEmpty(pathData.FullPath);
        try {
            backups = List(pathData);
        } catch (...) {
            return ReadResult::FromFailure(ReadFailureReason::Undefined, backups, std::current_exception());
        }
        return ReadLatest(std::move(backups), token);
    }
    ReadResult ReadLatest(Backups backups, const base::CancellationToken& token) {
        if (backups.IsEmpty()) return ReadResult::FromFailure(ReadFailureReason::FileNotFound, backups, nullptr);
        const std::string latest = backups.GetLatest();
        backups.AddChecked(latest);
        return ReadOne(latest, backups, true, token);
    }

    // Runs inside the record's turn in the queue, so nothing else touches the files meanwhile.
    ReadResult ReadWithFallback(const PathData& pathData, const base::CancellationToken& token) {
        return WithFallback(ReadLatest(pathData, token));
    }
    ReadResult WithFallback(ReadResult result) {
        if (result.IsSuccess()) return result;
        services.analytic->SendReadFailure(result);
        // With no copy listed (none there, or a folder that can't be listed) there is nothing to
        // fall back to.
        if (result.FailureReason() == ReadFailureReason::FileNotFound ||
            result.FailureReason() == ReadFailureReason::OperationCanceled || result.GetBackupsValue().IsEmpty())
            return result;
        return ReadFromBackups(result);
    }

    ReadResult ReadFromBackups(const ReadResult& mainResult) {
        const Backups& backups = mainResult.GetBackupsValue();
        const std::string& fullPath = backups.FullPath();
        std::optional<ReadResult> last;
        auto cursor = backups.GetUncheckedBackupsToRead();
        for (std::string path; cursor.Next(path);) {
            backups.AddChecked(path);
            ReadResult result = ReadOne(path, backups, true, {});
            if (result.IsSuccess()) {
                services.analytic->SendBackupSuccessfullyRestored(mainResult, fullPath);
                return result;
            }
            services.analytic->SendBackupRestoreFailure(result, fullPath);
            last = std::move(result);
        }
        services.analytic->SendAllBackupsRestoreFailure(fullPath);
        return last ? *last : mainResult;
    }

    // The older copies to try when the latest one's bytes don't deserialize, read one by one as
    // the consumer asks for them.
    ReadResultSequence GetRestoredBackups(const Backups& backups) {
        struct Walk {
            bool started = false;
            bool finished = false;
            std::optional<ReadResult> handedOut;
            Backups::UncheckedCursor cursor;
        };
        auto walk = std::make_shared<Walk>();
        walk->cursor = backups.GetUncheckedBackupsToRead();
        auto self = shared_from_this();
        return ReadResultSequence([self, walk, backups]() -> std::optional<ReadResult> {
            const std::string& fullPath = backups.FullPath();
            if (walk->finished) return std::nullopt;
            if (!walk->started) {
                walk->started = true;
                self->services.analytic->SendDeserializationFailure(fullPath);
            }
            if (walk->handedOut) {
                self->services.analytic->SendBackupRestoreFailure(*walk->handedOut, fullPath);
                walk->handedOut.reset();
            }
            for (std::string path; walk->cursor.Next(path);) {
                self->queue->WaitQueueSync(fullPath);
                ReadResult result = self->ReadOne(path, backups, false, {});
                if (result.IsSuccess()) {
                    walk->handedOut = result;
                    return result;
                }
                self->services.analytic->SendBackupRestoreFailure(result, fullPath);
            }
            walk->finished = true;
            self->services.analytic->SendAllBackupsRestoreFailure(fullPath);
            return std::nullopt;
        });
    }

    // ---- writing ----

    std::pair<bool, WriteResult> HasFreeSpace(const PathData& pathData, std::size_t size, const Backups& listed) {
        const std::int64_t available = services.disk->GetAvailableBytesSync();
        if (available < static_cast<std::int64_t>(size)) {
            Backups fresh = listed;
            try {
                fresh = List(pathData);
            } catch (...) {}  // the set listed before the write stands in for it
            OnOutOfDiskSpace();
            return {false, WriteResult::FromFailure(WriteFailureReason::OutOfDiskSpace, std::move(fresh), nullptr)};
        }
        return {true, WriteResult::FromFailure(WriteFailureReason::None, pathData.FullPath, nullptr)};
    }

    // A file where the record's folder (or a folder above it) belongs would refuse every save of
    // every record in it for good. It is moved aside under a new name, never replaced or deleted,
    // and reported; the folder is then made. Only regular files move: anything else stays, and
    // the save fails as before.
    void MoveAsideFileInFolderPlace(const std::string& directory) {
        IFileSystem& fs = *services.fileSystem;
        std::vector<std::string> missing;
        for (std::filesystem::path at(directory); !at.empty() && at != at.parent_path(); at = at.parent_path()) {
            if (fs.DirectoryExists(at.string())) break;
            missing.push_back(at.string());
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (!fs.FileExists(*it)) continue;
            for (int attempt = 1; attempt <= 100; ++attempt) {
                const std::string aside =
                    *it + (attempt == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(attempt));
                if (fs.FileExists(aside) || fs.DirectoryExists(aside)) continue;
                // A second name first, which never replaces anything; then the first one goes.
                fs.Link(*it, aside);
                fs.Remove(*it);
                // Reported as the write failure the file caused, though the write goes on.
                if (services.analytic)
                    services.analytic->SendWriteFailure(
                        WriteResult::FromFailure(
                            WriteFailureReason::Undefined, *it,
                            std::make_exception_ptr(base::IOException("a file was here; moved to " +
                                                                      services.analytic->ExtractRelativePath(aside)))),
                        *it, std::nullopt);
                return;
            }
            return;
        }
    }

    // A ring that wrapped with fewer copies than it keeps (one vanished, or more are kept than
    // before) would be misread once the next index closes the gap that marks the wrap, and a ring
    // whose next name is taken by an entry that is not ours can't go on where it is. Its copies
    // are renumbered first, one rename at a time, each made durable before the next: the names
    // tell the copies' order after every step, whenever the power goes.
    Backups RenumberBeforeWrite(const Backups& backups, const std::vector<std::pair<std::string, std::string>>& renames,
                                const PathData& pathData) {
        if (renames.empty()) return backups;
        IFileSystem& fs = *services.fileSystem;
        for (const auto& [from, to] : renames) {
            fs.Rename(from, to);
            fs.SyncDirectory(pathData.PathToDirectory);
        }
        return backups.AfterRenames(renames);
    }

    // A new backup is written under a pending name, made durable, and only then given its
    // backup name; the folder is made durable before the earliest copy goes. A crash at any
    // point leaves every earlier copy readable. The pending file stays until the earliest copy
    // is gone, because while the set holds every index it is what names the latest one.
    WriteResult WriteRecord(const PathData& pathData, const std::optional<Bytes>& bytes,
                            const base::CancellationToken& token) {
        IFileSystem& fs = *services.fileSystem;
        Backups backups = Backups::CreateEmpty(pathData.FullPath);
        std::string writePath;
        std::string pending;
        bool named = false;
        try {
            // A folder that can't be made or listed fails this write like any other step.
            if (!fs.DirectoryExists(pathData.PathToDirectory)) {
                MoveAsideFileInFolderPlace(pathData.PathToDirectory);
                fs.CreateDirectories(pathData.PathToDirectory);
            }
            backups = List(pathData);
            if (!bytes || bytes->empty())
                return WriteResult::FromFailure(WriteFailureReason::DataIsEmpty, backups, nullptr);
            // A copy that no read would take back must not push a readable one out of the ring.
            if (bytes->size() > LocalStorageConstants::MaxRecordBytes)
                return WriteResult::FromFailure(
                    WriteFailureReason::Undefined, backups,
                    std::make_exception_ptr(base::IOException("the record is larger than " +
                                                              std::to_string(LocalStorageConstants::MaxRecordBytes) +
                                                              " bytes: " + pathData.FullPath)));
            token.ThrowIfCancellationRequested();
            const Backups::WritePlan plan = backups.PlanWrite();
            backups = RenumberBeforeWrite(backups, plan.renames, pathData);
            writePath = plan.writePath;
            pending = writePath + std::string(Backups::PendingSuffix);
            for (const auto& stale : backups.PendingFiles())
                if (stale != pending) fs.Remove(stale);
            fs.WriteFile(pending, *bytes);
            fs.SyncFile(pending);
            token.ThrowIfCancellationRequested();
            // Only a set left holding every index (a deletion failed twice) has a file here: the
            // earliest copy, which this write replaces.
            if (fs.FileExists(writePath)) fs.Remove(writePath);
            fs.Link(pending, writePath);
            named = true;
            fs.SyncDirectory(pathData.PathToDirectory);
        } catch (...) {
            const bool canceled = token.IsCancellationRequested();
            std::exception_ptr error = std::current_exception();
            if (!pending.empty()) remover.DeleteFile(pending);
            if (named) remover.DeleteFile(writePath);
            if (canceled) return WriteResult::FromFailure(WriteFailureReason::OperationCanceled, backups, nullptr);
            auto [hasSpace, failed] = HasFreeSpace(pathData, bytes ? bytes->size() : 0, backups);
            if (hasSpace) return WriteResult::FromFailure(WriteFailureReason::Undefined, backups, error);
            return failed;
        }
        const bool earliestGone =
            backups.DeleteEarliestAfterWrite([this](const std::string& path) { return remover.DeleteFile(path); });
        if (earliestGone) remover.DeleteFile(pending);
        return WriteResult::FromSuccess(backups);
    }

    // Runs inside the record's turn in the queue.
    bool DeleteRecord(const PathData& pathData, const std::string& fullPath) {
        const std::string_view pendingSuffix = Backups::PendingSuffix;
        std::vector<DirectoryEntry> entries;
        try {
            entries = services.fileSystem->ListEntries(pathData.PathToDirectory);
        } catch (...) {
            services.analytic->SendDeleteFailure(std::current_exception(), fullPath);
            return false;
        }
        for (const auto& [name, isRegularFile] : entries) {
            // Only files are ever ours.
            if (!isRegularFile) continue;
            // Pending files of unfinished writes go with their record.
            const bool pending =
                name.ends_with(pendingSuffix) &&
                Backups::IsBackupName(std::string_view(name).substr(0, name.size() - pendingSuffix.size()),
                                      pathData.FileName);
            if (pending || Backups::IsBackupName(name, pathData.FileName))
                remover.DeleteFile(CombinePath(pathData.PathToDirectory, name));
        }
        return true;
    }

    void ReportWriteFailure(const WriteResult& result, const std::string& fullPath, const std::optional<Bytes>& bytes) {
        std::optional<std::size_t> size;
        if (bytes) size = bytes->size();
        CatchAndLogFaulted(services.analytic->SendWriteFailureAsync(result, fullPath, size), services.analytic);
    }
};

IO::IO(int saveFilesCount, Services services) : state_(std::make_shared<State>()) {
    if (!services.fileSystem) throw base::ArgumentNullException("fileSystem");
    if (!services.analytic) throw base::ArgumentNullException("analytic");
    if (!services.disk) throw base::ArgumentNullException("disk");
    if (!services.workers) services.workers = base::TaskScheduler::Default();
    state_->saveFilesCount = saveFilesCount;
    state_->remover = DataRemover(services.fileSystem, services.analytic);
    state_->services = std::move(services);
}

int IO::SaveFilesCount() const { return state_->saveFilesCount; }
ProcessingFiles& IO::Queue() { return *state_->queue; }

std::uint64_t IO::AddOutOfDiskSpace(std::function<void()> handler) {
    std::lock_guard lock(state_->handlersMutex);
    const std::uint64_t token = state_->nextHandler++;
    if (handler) state_->outOfDiskSpace.emplace_back(token, std::move(handler));
    return token;
}

void IO::RemoveOutOfDiskSpace(std::uint64_t token) {
    std::lock_guard lock(state_->handlersMutex);
    std::erase_if(state_->outOfDiskSpace, [token](const auto& entry) { return entry.first == token; });
}

ReadResult IO::Read(const std::string& fullPath) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) {
        ReadResult failed =
            ReadResult::FromFailure(ReadFailureReason::IncorrectPath, Backups::CreateEmpty(fullPath), nullptr);
        state_->services.analytic->SendReadFailure(failed);
        return failed;
    }
    return state_->queue->RunInQueueSync(fullPath, [&] { return state_->ReadWithFallback(pathData, {}); });
}

base::Task<ReadResult> IO::ReadAsync(const std::string& fullPath, base::CancellationToken token) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) {
        ReadResult failed =
            ReadResult::FromFailure(ReadFailureReason::IncorrectPath, Backups::CreateEmpty(fullPath), nullptr);
        state_->services.analytic->SendReadFailure(failed);
        return base::Task<ReadResult>::FromResult(std::move(failed));
    }
    auto state = state_;
    return state_->queue->RunInQueueAsync<ReadResult>(fullPath, [state, pathData, token] {
        return base::Task<ReadResult>::Run(
            [state, pathData, token] { return state->ReadWithFallback(pathData, token); }, {}, state->services.workers);
    });
}

WriteResult IO::Write(const std::string& fullPath, const std::optional<Bytes>& bytes) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) {
        WriteResult failed = WriteResult::FromFailure(WriteFailureReason::IncorrectPath, fullPath, nullptr);
        state_->ReportWriteFailure(failed, fullPath, bytes);
        return failed;
    }
    WriteResult result =
        state_->queue->RunInQueueSync(fullPath, [&] { return state_->WriteRecord(pathData, bytes, {}); });
    if (!result.IsSuccess()) state_->ReportWriteFailure(result, fullPath, bytes);
    return result;
}

base::Task<WriteResult> IO::WriteAsync(const std::string& fullPath, std::optional<Bytes> bytes,
                                       base::CancellationToken token) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) {
        WriteResult failed = WriteResult::FromFailure(WriteFailureReason::IncorrectPath, fullPath, nullptr);
        state_->ReportWriteFailure(failed, fullPath, bytes);
        return base::Task<WriteResult>::FromResult(std::move(failed));
    }
    auto state = state_;
    auto shared = std::make_shared<const std::optional<Bytes>>(std::move(bytes));
    base::Task<WriteResult> queued =
        state_->queue->RunInQueueAsync<WriteResult>(fullPath, [state, pathData, shared, token] {
            return base::Task<WriteResult>::Run(
                [state, pathData, shared, token] { return state->WriteRecord(pathData, *shared, token); }, {},
                state->services.workers);
        });
    return queued.ContinueWith(
        [state, fullPath, shared](base::Task<WriteResult> done) {
            const WriteResult& result = done.Result();
            if (!result.IsSuccess()) state->ReportWriteFailure(result, fullPath, *shared);
            return result;
        },
        InlineScheduler());
}

bool IO::IsExists(const std::string& fullPath) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) return false;
    return state_->queue->RunInQueueSync(fullPath, [&] {
        try {
            if (!state_->services.fileSystem->DirectoryExists(pathData.PathToDirectory)) return false;
            return !state_->List(pathData).IsEmpty();
        } catch (...) {
            // A folder that is there but can't be looked into: the read that follows fails,
            // reports why, and leaves its owner with its defaults.
            return true;
        }
    });
}

std::optional<ReadResult> IO::ReadIfExists(const std::string& fullPath) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) return std::nullopt;
    return state_->queue->RunInQueueSync(fullPath, [&]() -> std::optional<ReadResult> {
        std::optional<Backups> backups;
        try {
            if (!state_->services.fileSystem->DirectoryExists(pathData.PathToDirectory)) return std::nullopt;
            backups = state_->List(pathData);
        } catch (...) {
            // A folder that is there but can't be looked into: the read says why.
            return state_->ReadWithFallback(pathData, {});
        }
        if (backups->IsEmpty()) return std::nullopt;
        return state_->WithFallback(state_->ReadLatest(std::move(*backups), {}));
    });
}

void IO::DeleteFileWithBackups(const std::string& fullPath) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) return;
    state_->queue->RunInQueueSync(fullPath, [&] { return state_->DeleteRecord(pathData, fullPath); });
}

base::Task<bool> IO::DeleteFileWithBackupsAsync(const std::string& fullPath) {
    PathData pathData;
    if (!PathProcessor::TryCreatePathData(fullPath, pathData)) return base::Task<bool>::FromResult(false);
    auto state = state_;
    return state_->queue->RunInQueueAsync<bool>(fullPath, [state, pathData, fullPath] {
        return base::Task<bool>::Run([state, pathData, fullPath] { return state->DeleteRecord(pathData, fullPath); },
                                     {}, state->services.workers);
    });
}

}  // namespace localdatastorage
