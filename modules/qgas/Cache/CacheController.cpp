/*
 * Keeps downloaded resources as files in one folder, each with a meta record holding its CRC,
 * expiry and last access time. The constructor sets the folder, runs the migration and starts the
 * expiry sweep; the destructor waits for the worker threads. Reads, writes and the sweep run on
 * workers that share one Shared object, and their outcomes are posted to the main thread. A write
 * holds cachingLock and then metaLock, while a read takes metaLock just for the record. A damaged
 * resource or record is usually removed together with its partner, so the resource counts as
 * missing and can be downloaded again.
 */
#include "modules/qgas/Cache/CacheController.hpp"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "base/File.hpp"
#include "base/RegularFile.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/qgas/Cache/CachePaths.hpp"
#include "modules/qgas/Cache/Migration.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qvcs/QVCSPaths.hpp"

namespace qgas {

namespace fs = std::filesystem;
using Bytes = CacheController::Bytes;

namespace {

// The cache folder is the device's: any entry in it may be a folder or a FIFO by now.
Bytes ReadAll(const fs::path& file) {
    // The failed result becomes an exception here and in WriteAll, because DoSafely reports only
    // what is thrown.
    auto bytes = base::File::Read(file);
    if (!bytes) throw std::runtime_error(bytes.error().message);
    return std::move(*bytes);
}

void WriteAll(const fs::path& file, const Bytes& bytes) {
    if (auto written = base::File::WriteAtomically(file, bytes); !written)
        throw std::runtime_error(written.error().message);
}

// A folder, FIFO or unreadable entry in a file's place reads as missing; it is named once, not at
// every look.
bool Exists(const fs::path& path) {
    return base::IsRegularFileElseReportOnce(path, [](const fs::path& damaged) {
        engine::Debug::LogError("[QGAS] " + damaged.string() + " is not a readable file; it is treated as missing");
    });
}

// A folder at a meta record's place may be one that resource ids name ("a.qvm/b"): one that holds
// records of its own is left alone.
bool HoldsRecords(const fs::path& folder) {
    std::error_code error;
    // The search is recursive because a record may lie deeper, as in "a.qvm/b/c.qvm". The error
    // code forms are used so that a failing step ends the loop and does not throw.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename().string().ends_with(CachePaths::QuorvantaMetaFormat)) return true;
    return false;
}

// The cache's own records (a resource's meta record, the CDN list) that can't be read as bounded
// regular files would never be read nor replaced, and a start would miss them at every look: they
// are taken away as damaged resources are, so the next write can take the name.
base::CacheEntryState ClearDamagedRecord(const fs::path& path) {
    if (path.filename().string().ends_with(CachePaths::QuorvantaMetaFormat) &&
        base::File::KindOf(path, base::File::Links::Refuse) == base::File::EntryKind::Directory && HoldsRecords(path)) {
        // Called for its report alone; the result is not needed.
        Exists(path);
        // Missing, not Damaged: ClearDamagedMeta deletes the resource file on Damaged, and here
        // nothing has been taken away.
        return base::CacheEntryState::Missing;
    }
    return base::ClearDamagedCacheEntry(path, base::File::kDefaultReadLimit, [](const fs::path& damaged) {
        engine::Debug::LogError("[QGAS] " + damaged.string() +
                                " is not a readable file; it is taken away and fetched again");
    });
}

// A damaged meta record leaves its resource unverifiable (no CRC) and, were it kept, counted as
// cached: its download would go to the disk only and the caller waiting for its bytes would get
// none. It is taken away with the record, as a failed CRC check removes both.
base::CacheEntryState ClearDamagedMeta(const fs::path& metaPath, const fs::path& resourcePath) {
    const auto state = ClearDamagedRecord(metaPath);
    // A record that is merely missing leaves the resource file in place; only damage takes both.
    // The kind is checked first so that a folder in the resource's place is not touched.
    if (state == base::CacheEntryState::Damaged &&
        base::File::KindOf(resourcePath, base::File::Links::Refuse) == base::File::EntryKind::RegularFile) {
        std::error_code error;
        fs::remove(resourcePath, error);
    }
    return state;
}

// A resource's entry that can't be read as a bounded regular file is taken away with its meta
// record, as a failed CRC check removes both: the next request sends no ETag, so the service
// lists the resource again and its download replaces the entry. A folder with no record of its
// own may hold other resources (ids may contain "/"): it only reads as missing.
bool ResourceExists(const fs::path& path) {
    // This check has side effects: it may delete the entry and its record, so even the const
    // lookups that call it can change the disk.
    const fs::path metaPath = CachePaths::GetMetaPath(path);
    if (base::File::KindOf(path) == base::File::EntryKind::Directory &&
        base::File::KindOf(metaPath) == base::File::EntryKind::Missing)
        return Exists(path);
    const auto state = base::ClearDamagedCacheEntry(path, base::File::kDefaultReadLimit, [](const fs::path& damaged) {
        engine::Debug::LogError("[QGAS] " + damaged.string() +
                                " is not a readable file; it is taken away and downloaded again");
    });
    // A damaged record is already gone after ClearDamagedRecord and a missing one needs nothing,
    // so only a readable record is left to remove here.
    if (state == base::CacheEntryState::Damaged && ClearDamagedRecord(metaPath) == base::CacheEntryState::Readable) {
        std::error_code error;
        fs::remove(metaPath, error);
    }
    return state == base::CacheEntryState::Readable;
}

// A file that is already gone is no error, since fs::remove then just returns false.
// ClearCachedResource relies on this when a resource has no record or was not cached.
void RemoveFile(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) throw std::runtime_error("Could not delete " + path.string() + ": " + error.message());
}

// The action runs after the posting thread has moved on, so its captures must own their data.
void Post(std::function<void()> action) { core::EngineMainThreadDispatcher::EnqueueStatic(std::move(action)); }

}  // namespace

// What the worker threads share with the controller; they hold it alive to their last step.
struct CacheController::Shared {
    // Set in the constructor before the first worker starts and left unchanged afterwards, so
    // threads read it without a lock.
    fs::path folder;
    // The group is shared separately from this struct, so a timeout thread can refer to it without
    // holding the rest.
    std::shared_ptr<CacheThreads> threads = std::make_shared<CacheThreads>();
    // `_cachingResourcesHashSetLock`: held by a write for its whole length.
    mutable std::mutex cachingLock;
    // Guarded by cachingLock.
    std::set<std::string> cachingResources;
    // Held by every read-modify-write of a meta record, so a reader's access time update can't
    // bring back what the main thread changed meanwhile. Taken after `cachingLock`, never before.
    mutable std::mutex metaLock;

    // Joins without checking. An absolute id would replace the folder altogether, so an id has to
    // pass Validate before it gets here.
    fs::path ResourcePath(std::string_view id) const { return folder / fs::path(std::string(id)); }

    // Checks the id alone and does not look for the resource. Each refusal is logged and sent as
    // an invalid_value event, so a caller needs no report of its own.
    bool Validate(std::string_view resourceId) const {
        // The log line is built before the message is moved into the report, which would leave it
        // unspecified.
        const auto reject = [&](std::string message) {
            engine::Debug::LogError("[QGAS] " + message);
            Analytics::SendGameHandledExceptionMainTread(Constants::ModuleName, GameHandledException::invalid_value,
                                                         std::string(resourceId), std::move(message));
            return false;
        };
        if (resourceId.empty()) return reject("Validate resource id failed - resourceId is null or empty");
        // Files are told apart by this suffix in HoldsRecords and in the expiry sweep, so a
        // resource named "a.qvm" would be taken for a record.
        if (resourceId.ends_with(CachePaths::QuorvantaMetaFormat)) return reject("Resource can't have format .qvm");
        if (resourceId == CachePaths::CoordCacheFileName)
            return reject("Resource id cant be equal to coords filename: coord");
        // Ids come from the service: one that would name a file outside the cache is refused.
        if (!qvcs::QVCSPaths::Resolve(folder, resourceId))
            return reject("Resource id is not a relative path inside the cache folder");
        return true;
    }

    // Takes no lock itself, because callers such as UpdateLastAccessTime already hold metaLock,
    // which is not recursive. It is more than a read: damaged entries, and records whose resource
    // is gone, are deleted on the way. Nullopt stands for an invalid id, a missing resource or
    // record, and a record that can't be used.
    std::optional<CachedResourceMetaV2> GetMeta(const std::string& resourceId) const {
        if (!Validate(resourceId)) return std::nullopt;
        try {
            const fs::path path = ResourcePath(resourceId);
            const fs::path metaPath = CachePaths::GetMetaPath(path);
            std::error_code error;
            // The record is looked at first, because a damaged one takes the resource with it.
            if (ClearDamagedMeta(metaPath, path) != base::CacheEntryState::Readable) {
                // Damage with no record still goes, so the download can write the entry.
                ResourceExists(path);
                return std::nullopt;
            }
            if (!ResourceExists(path)) {
                // The resource is gone, so its record describes nothing. A failed removal throws
                // and is reported by the outer handler as read_exception.
                RemoveFile(metaPath);
                return std::nullopt;
            }
            Bytes bytes;
            try {
                bytes = ReadAll(metaPath);
            } catch (const std::exception& failure) {
                CacheActions::Report(GameHandledException::parse_error, resourceId, failure.what());
                // The error code form keeps a failed removal from replacing the parse_error just
                // reported.
                fs::remove(metaPath, error);
                return std::nullopt;
            }
            // An empty record counts as no record, without a report.
            if (bytes.empty()) return std::nullopt;
            std::optional<CachedResourceMetaV2> meta;
            std::optional<base::Error> parseError;
            if (!QGASFacade().TryDeserialize(bytes, meta, parseError)) return std::nullopt;
            return meta;
        } catch (const std::exception& failure) {
            CacheActions::Report(GameHandledException::read_exception, resourceId, failure.what());
            return std::nullopt;
        }
    }

    // Replaces the whole record, so a caller that changes one field must pass the others as it
    // read them. A failure is reported here and the method returns normally.
    void SaveMeta(const CachedResourceMetaV2& meta, const fs::path& resourcePath) const {
        const fs::path metaPath = CachePaths::GetMetaPath(resourcePath);
        CacheActions::DoSafely(
            [&] {
                ClearDamagedRecord(metaPath);
                // Raises on failure, reported like a failed write.
                WriteAll(metaPath, CachedResourceMetaV2GeneratedContainer::SerializeContainer(meta));
            },
            GameHandledException::write_exception, metaPath.filename().string());
    }

    // Caller holds `metaLock`.
    void UpdateLastAccessTime(const std::string& resourceId, const fs::path& resourcePath) const {
        // A resource deleted meanwhile (invalidated, CRC failure) gets no new meta record.
        if (!Exists(resourcePath)) return;
        // When no record can be read, the update starts from a default one, so the access time is
        // written in either case.
        CachedResourceMetaV2 meta = GetMeta(resourceId).value_or(CachedResourceMetaV2{});
        meta.LastAccessTimeUtc = FormatAccessTime(Clock::now());
        SaveMeta(meta, resourcePath);
    }
};

CacheController::CacheController(std::shared_ptr<core::IJsonProvider> jsonProvider,
                                 std::optional<std::filesystem::path> cacheFolder)
    : jsonProvider_(std::move(jsonProvider)), shared_(std::make_shared<Shared>()) {
    // The folder comes first because the migration and the sweep both work on it. The sweep comes
    // last, since its worker begins at once on the records it finds.
    shared_->folder = cacheFolder ? *cacheFolder : CachePaths::PathToCacheFolder();
    Migration::MigrateToBinary(shared_->folder, jsonProvider_.get());
    ClearUnusedFiles();
}

// Sleeping timeouts are woken, so the wait lasts as long as the running file work and not as long
// as the longest timeout. Callbacks already posted may still run later; they hold their own data
// and not the controller.
CacheController::~CacheController() { shared_->threads->StopAndWait(); }

const fs::path& CacheController::CacheFolder() const noexcept { return shared_->folder; }

bool CacheController::ValidateResourceId(std::string_view resourceId) const { return shared_->Validate(resourceId); }

// True means that a readable file is there. The CRC is checked when the bytes are read through
// ProvideResourceAsBytesArray, not here.
bool CacheController::IsResourceCached(const std::string& resourceId) const {
    return shared_->Validate(resourceId) && ResourceExists(shared_->ResourcePath(resourceId));
}

bool CacheController::IsCachingResource(const std::string& resourceId) const {
    std::lock_guard lock(shared_->cachingLock);
    return shared_->cachingResources.contains(resourceId);
}

// Hands out the path only: the content is not compared with its CRC, and the last access time
// stays as it was.
std::optional<fs::path> CacheController::ProvideResourcePath(const std::string& resourceId) const {
    try {
        if (!shared_->Validate(resourceId)) return std::nullopt;
        fs::path path = shared_->ResourcePath(resourceId);
        if (!ResourceExists(path)) return std::nullopt;
        return path;
    } catch (const std::exception& failure) {
        CacheActions::Report(GameHandledException::read_exception, resourceId, failure.what());
        return std::nullopt;
    }
}

void CacheController::ProvideResourcePath(const std::vector<std::string>& resourcesId,
                                          std::map<std::string, fs::path>& pathDictionary,
                                          std::vector<std::string>& failedResources) const {
    // Both outputs are emptied first, so they describe this call alone. For the ids a, a, b with b
    // missing, the dictionary gets one entry for a and the failed list gets b; a repeated failing
    // id would be listed each time.
    pathDictionary.clear();
    failedResources.clear();
    for (const auto& id : resourcesId) {
        if (auto path = ProvideResourcePath(id)) pathDictionary[id] = std::move(*path);
        else failedResources.push_back(id);
    }
}

// The read runs on one worker and, with a timeout, a second worker sleeps beside it. Whichever
// posts its outcome to the main thread first wins through the shared given flag. An invalid id or
// a missing file is answered at once on the calling thread, before this method returns.
void CacheController::ProvideResourceAsBytesArray(const std::string& resourceId, float timeOutSeconds,
                                                  std::function<void(const Bytes&)> onSuccess,
                                                  std::function<void()> onFailed) {
    if (!shared_->Validate(resourceId)) {
        if (onFailed) onFailed();
        return;
    }
    // An error before the read's threads give its outcome fails it here, and once.
    std::function<void()> failure = onFailed;
    CacheActions::DoSafely(
        [&] {
            const fs::path path = shared_->ResourcePath(resourceId);
            if (!ResourceExists(path)) {
                // Cleared before the callback: if onFailed throws, the handler at the end would
                // otherwise call it a second time.
                failure = nullptr;
                if (onFailed) onFailed();
                return;
            }
            // Only the main thread reads or sets it: both outcomes are posted there.
            auto given = std::make_shared<bool>(false);
            // Holds copies of the flag and the callback, so both workers can call it and a later
            // call does nothing.
            auto fail = [given, onFailed] {
                Post([given, onFailed] {
                    if (*given) return;
                    *given = true;
                    if (onFailed) onFailed();
                });
            };
            // From here on a worker may already be running, so an error must go through the flag
            // and no longer straight to onFailed.
            failure = fail;
            auto shared = shared_;
            // Zero or a negative value means no timeout.
            if (timeOutSeconds > 0) {
                // The cast drops fractions of a millisecond: 2.5 seconds give 2500 ms, and 0.0015
                // seconds give 1 ms.
                const auto wait = std::chrono::milliseconds(static_cast<std::int64_t>(timeOutSeconds * 1000.0f));
                // A finished read does not cancel this sleep; the late fail then finds the flag
                // set. If this thread can't be started, that is reported and the read goes on
                // without a timeout.
                CacheActions::DoOnNewThread(
                    *shared->threads,
                    [threads = std::weak_ptr<CacheThreads>(shared->threads), wait, fail] {
                        // A cache that is ending delivers nothing more.
                        if (auto group = threads.lock(); group && group->SleepFor(wait)) fail();
                    },
                    GameHandledException::write_exception, resourceId);
            }
            CacheActions::DoOnNewThreadSafely(
                *shared->threads,
                [shared, resourceId, path, given, onSuccess, fail] {
                    // Held by a shared pointer so that the posted task copies the pointer and not
                    // the bytes.
                    auto bytes = std::make_shared<Bytes>(ReadAll(path));
                    // The lock covers the record's read only. The CRC is computed without it, and
                    // the failure branch below can take it again without blocking on itself.
                    const auto meta = [&] {
                        std::lock_guard lock(shared->metaLock);
                        return shared->GetMeta(resourceId);
                    }();
                    // Without a record there is no CRC to compare, so the bytes are not delivered.
                    // The exception is reported by DoSafely, which then calls fail.
                    if (!meta)
                        throw std::runtime_error("The meta record of " + resourceId + " is missing or unreadable");
                    // A recorded CRC of 0 skips the comparison.
                    if (meta->Crc != 0 &&
                        core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(*bytes)) != meta->Crc) {
                        engine::Debug::LogError("Crc validation failed. Resource: " + resourceId);
                        const fs::path metaPath = CachePaths::GetMetaPath(path);
                        std::lock_guard lock(shared->metaLock);
                        // The two removals are guarded one by one, so a record that can't be
                        // deleted does not keep the resource file in place.
                        CacheActions::DoSafely([&] { RemoveFile(metaPath); }, GameHandledException::delete_exception,
                                               metaPath.filename().string());
                        CacheActions::DoSafely([&] { RemoveFile(path); }, GameHandledException::delete_exception,
                                               resourceId);
                        fail();
                        return;
                    }
                    // Posted before the access time is saved, so the caller does not wait for that
                    // write.
                    Post([given, onSuccess, bytes] {
                        if (*given) return;
                        *given = true;
                        if (onSuccess) onSuccess(*bytes);
                    });
                    // Guarded on its own: the outer DoSafely would answer an error here with fail,
                    // although the bytes are already on their way.
                    CacheActions::DoSafely(
                        [&] {
                            std::lock_guard lock(shared->metaLock);
                            shared->UpdateLastAccessTime(resourceId, path);
                        },
                        GameHandledException::write_exception, resourceId);
                },
                fail, resourceId);
        },
        [&] {
            if (failure) failure();
        },
        resourceId);
}

namespace {

// Shared by the requests of one batch and the routine that waits for them. The counter holds the
// requests without an outcome yet. There is no lock: posted outcomes arrive on the main thread and
// early failures on the caller's, so a batch should be started on the main thread.
struct BatchState {
    int counter = 0;
    std::map<std::string, Bytes> read;
};

// The parameters are taken by value because the coroutine runs on after the call that made it has
// returned; references could dangle.
engine::Routine WaitForBatch(std::shared_ptr<BatchState> state,
                             std::function<void(const std::map<std::string, Bytes>&)> onComplete) {
    while (state->counter > 0) co_await engine::NextFrame();
    // Resources that failed are simply absent from the map.
    if (onComplete) onComplete(state->read);
}

}  // namespace

void CacheController::ProvideResourcesAsDictionary(
    RequestHelper& helper, const std::vector<std::string>& resourcesId, float timeOutSeconds,
    std::function<void(const std::map<std::string, Bytes>&)> onComplete) {
    auto state = std::make_shared<BatchState>();
    // Set in full before the first request, because a missing resource counts down inside the
    // loop. With three ids and one of them missing, the loop ends at 2. An empty list starts at 0,
    // so the routine waits for no frame.
    state->counter = static_cast<int>(resourcesId.size());
    for (const auto& id : resourcesId)
        ProvideResourceAsBytesArray(
            id, timeOutSeconds,
            [state, id](const Bytes& bytes) {
                // The bytes are copied, as the reference is only good during the callback.
                state->read[id] = bytes;
                --state->counter;
            },
            [state] { --state->counter; });
    // The wait ends because each request gives one outcome, success or failure. A request that
    // gave none would leave the routine waiting.
    helper.StartRoutine(WaitForBatch(state, std::move(onComplete)));
}

std::optional<CachedResourceMetaV2> CacheController::GetCachedResourceMeta(const std::string& resourceId) const {
    return shared_->GetMeta(resourceId);
}

void CacheController::UpdateResourceExpirationSeconds(const std::string& resourceId, std::int32_t expirationSeconds) {
    CacheActions::DoSafely(
        [&] {
            std::lock_guard lock(shared_->metaLock);
            auto meta = shared_->GetMeta(resourceId);
            // Without a record there is nothing to change, and none is created.
            if (!meta) return;
            meta->ExpirationSeconds = expirationSeconds;
            shared_->SaveMeta(*meta, shared_->ResourcePath(resourceId));
        },
        GameHandledException::write_exception, resourceId);
}

// The callback gets one answer. An invalid id, a folder that can't be created or a thread that
// can't be started gives false on the calling thread before this returns; otherwise the worker
// posts the result to the main thread.
void CacheController::CacheResource(const std::string& resourceId, Bytes resourceContent, CachedResourceMetaV2 meta,
                                    std::function<void(bool)> onCachedStateUpdated) {
    const auto finishNow = [&] {
        if (onCachedStateUpdated) onCachedStateUpdated(false);
    };
    if (!shared_->Validate(resourceId)) return finishNow();
    fs::path target;
    try {
        target = shared_->ResourcePath(resourceId);
        // An id such as "a/b" needs the folder "a" to exist before its file can be written.
        fs::create_directories(target.parent_path());
    } catch (const std::exception& failure) {
        CacheActions::Report(GameHandledException::write_exception, resourceId, failure.what());
        return finishNow();
    }
    auto shared = shared_;
    // Moved into a shared pointer so that copying the action does not copy the content.
    auto content = std::make_shared<Bytes>(std::move(resourceContent));
    const bool started = CacheActions::DoOnNewThread(
        *shared->threads,
        [shared, resourceId, target, content, meta = std::move(meta), onCachedStateUpdated] {
            bool result = false;
            {
                // Held until the files and the state are settled, so this controller writes one
                // resource at a time.
                std::lock_guard lock(shared->cachingLock);
                if (shared->cachingResources.contains(resourceId)) {
                    result = true;
                } else {
                    shared->cachingResources.insert(resourceId);
                    // Damage in the entry's place goes first, so the write can take the name.
                    ResourceState state = ResourceExists(target) ? ResourceState::updated : ResourceState::downloaded;
                    // The state was chosen before this write, since afterwards the file would be
                    // there in either case. A failure comes back as false and does not throw, so
                    // the clean-up below still runs.
                    result = CacheActions::DoSafely([&] { WriteAll(target, *content); },
                                                    GameHandledException::write_exception, resourceId);
                    {
                        std::lock_guard metaGuard(shared->metaLock);
                        shared->SaveMeta(meta, target);
                        // After a failed write an older resource file may remain, and the record
                        // just saved describes the new content, not that file. Both are removed so
                        // that they can't be paired.
                        if (!result) {
                            const fs::path metaPath = CachePaths::GetMetaPath(target);
                            std::error_code error;
                            // The error code form treats a failed check as "not there" and does
                            // not throw while both locks are held.
                            if (fs::exists(metaPath, error)) {
                                CacheActions::DoSafely([&] { RemoveFile(metaPath); },
                                                       GameHandledException::delete_exception,
                                                       resourceId + std::string(CachePaths::QuorvantaMetaFormat));
                                state = ResourceState::deleted_cache_failed;
                            }
                            // Only a file: a folder in the resource's place is never removed.
                            if (Exists(target)) {
                                CacheActions::DoSafely([&] { RemoveFile(target); },
                                                       GameHandledException::delete_exception, resourceId);
                                state = ResourceState::deleted_cache_failed;
                            }
                        }
                    }
                    shared->cachingResources.erase(resourceId);
                    Analytics::SendResourceStateChanged(resourceId, state);
                }
            }
            // Posted once both locks are released.
            Post([onCachedStateUpdated, result] {
                if (onCachedStateUpdated) onCachedStateUpdated(result);
            });
        },
        GameHandledException::write_exception, resourceId);
    // No worker will run, so the answer has to come from here.
    if (!started) finishNow();
}

void CacheController::ClearCachedResource(const std::string& resourceId) {
    if (!shared_->Validate(resourceId)) return;
    CacheActions::DoSafely(
        [&] {
            std::lock_guard lock(shared_->metaLock);
            const fs::path path = shared_->ResourcePath(resourceId);
            // The record goes first. If deleting the resource then fails, the file left behind has
            // no record, and a read of it fails instead of delivering it.
            RemoveFile(CachePaths::GetMetaPath(path));
            RemoveFile(path);
        },
        GameHandledException::delete_exception, resourceId);
    // Follows the request and not its result, so it is also sent when there was no file to delete.
    Analytics::SendResourceStateChanged(resourceId, ResourceState::invalidated);
}

void CacheController::CacheCoord(const CoordContentResponseModelV2& coordModel) {
    const fs::path file = shared_->folder / CachePaths::CoordCacheFileName;
    CacheActions::DoSafely(
        [&] {
            // The folder may not exist yet when the list arrives before the first resource.
            fs::create_directories(shared_->folder);
            ClearDamagedRecord(file);
            WriteAll(file, CoordContentResponseModelV2GeneratedContainer::SerializeContainer(coordModel));
        },
        GameHandledException::write_exception, file.string());
}

// Returns the stored bytes as they are, without deserializing them. Nullopt means the file is
// missing, damaged or could not be read; a damaged one is removed on the way.
std::optional<Bytes> CacheController::GetCoordsContent() const {
    const fs::path file = shared_->folder / CachePaths::CoordCacheFileName;
    std::optional<Bytes> content;
    CacheActions::DoSafely(
        [&] {
            if (ClearDamagedRecord(file) == base::CacheEntryState::Readable) content = ReadAll(file);
        },
        GameHandledException::no_file, file.string());
    return content;
}

void CacheController::ClearCoordsContent() {
    const fs::path file = shared_->folder / CachePaths::CoordCacheFileName;
    CacheActions::DoSafely([&] { RemoveFile(file); }, GameHandledException::delete_exception, file.string());
}

// Runs as one worker task, so the constructor does not wait for it. A resource goes only when its
// record has a positive expiry and a readable access time that is old enough.
void CacheController::ClearUnusedFiles() {
    auto shared = shared_;
    CacheActions::DoOnNewThread(
        *shared->threads,
        [shared] {
            std::error_code error;
            // A folder that does not exist yet has nothing to sweep and is no error.
            if (!fs::is_directory(shared->folder, error)) return;
            // Taken once, so the files are judged against the same moment. A resource read during
            // the sweep gets a later access time; the difference is then negative and the resource
            // stays.
            const auto now = Clock::now();
            for (const auto& entry : fs::directory_iterator(shared->folder, error)) {
                std::error_code entryError;
                // An entry that vanished or can't be examined is skipped, as folders are.
                if (!entry.is_regular_file(entryError)) continue;
                // The iterator does not descend into folders, so the bare file name is the whole
                // resource id.
                const std::string name = entry.path().filename().string();
                if (name.ends_with(CachePaths::CoordCacheFileName) || name.ends_with(CachePaths::QuorvantaMetaFormat))
                    continue;
                // Guarded file by file, so one that can't be deleted is reported and the sweep
                // goes on.
                CacheActions::DoSafely(
                    [&] {
                        // A write in progress or a reader's access time update goes first.
                        std::lock_guard cachingGuard(shared->cachingLock);
                        std::lock_guard metaGuard(shared->metaLock);
                        const auto meta = shared->GetMeta(name);
                        // An expiry of 0 or less means that the resource does not expire. One
                        // without a usable record or access time is kept as well.
                        if (!meta || meta->ExpirationSeconds <= 0 || !meta->LastAccessTimeUtc) return;
                        const auto last = ParseAccessTime(*meta->LastAccessTimeUtc);
                        if (!last) return;
                        // With an expiry of 3600 and a last access at 10:00:00, the resource stays
                        // at 10:59:59 (3599 seconds) and goes at 11:00:00, since 3600 is not less
                        // than 3600.
                        if (now - *last < std::chrono::seconds(meta->ExpirationSeconds)) return;
                        // If removing the record then fails, the next GetMeta for this id finds a
                        // record without a resource and deletes it.
                        RemoveFile(entry.path());
                        RemoveFile(CachePaths::GetMetaPath(entry.path()));
                        Analytics::SendResourceStateChanged(name, ResourceState::deleted_expired);
                    },
                    GameHandledException::delete_exception, entry.path().string());
            }
            // Set when the folder could not be opened. An error while stepping through it throws
            // instead, and DoOnNewThread reports that.
            if (error)
                CacheActions::Report(GameHandledException::delete_exception, shared->folder.string(), error.message());
        },
        GameHandledException::delete_exception, shared->folder.string());
}

// Writes UTC as month/day/year with a 24-hour time, for example "03/07/2024 09:05:02". The digits
// are put together by hand, so no locale can change the form that ParseAccessTime expects.
// Fractions of a second are not kept.
std::string CacheController::FormatAccessTime(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm parts{};
    // gmtime_r fills the caller's struct, whereas gmtime shares one buffer between threads.
    gmtime_r(&seconds, &parts);
    // Gives exactly two digits: 7 becomes "07". Higher digits are cut off, which is why the year
    // is passed in two halves, 2024 as 20 and 24.
    const auto two = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
    };
    // The tm struct counts years from 1900 and months from 0.
    const int year = parts.tm_year + 1900;
    return two(parts.tm_mon + 1) + "/" + two(parts.tm_mday) + "/" + two(year / 100) + two(year % 100) + " " +
           two(parts.tm_hour) + ":" + two(parts.tm_min) + ":" + two(parts.tm_sec);
}

// Reads what FormatAccessTime writes, and also one-digit months, days and hours such as "3/7/2024
// 9:05:02". Other text gives nullopt, which the sweep takes as a reason to keep the resource.
std::optional<CacheController::Clock::time_point> CacheController::ParseAccessTime(std::string_view text) {
    std::size_t o = 0;
    // Stops at maxDigits, so a long run of digits can't overflow the value. In "123/" it takes 12,
    // and the expected slash then meets the 3 and fails.
    const auto number = [&](std::size_t minDigits, std::size_t maxDigits, int& value) {
        std::size_t digits = 0;
        value = 0;
        while (o < text.size() && digits < maxDigits && text[o] >= '0' && text[o] <= '9') {
            value = value * 10 + (text[o] - '0');
            ++o;
            ++digits;
        }
        return digits >= minDigits;
    };
    // Moves on even when the character differs, which does no harm because the chain below stops
    // at the first failure.
    const auto expect = [&](char c) { return o < text.size() && text[o++] == c; };
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The steps share the position o and must run in this order, which the short-circuiting
    // operators ensure. The last test refuses text after the seconds.
    if (!number(1, 2, month) || !expect('/') || !number(1, 2, day) || !expect('/') || !number(4, 4, year) ||
        !expect(' ') || !number(1, 2, hour) || !expect(':') || !number(2, 2, minute) || !expect(':') ||
        !number(2, 2, second) || o != text.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses dates that don't exist, such as month 13 or 02/30. A leap second written as 60
    // is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The clock counts nanoseconds: a year far from ours (a damaged record) would overflow it, so
    // the time is summed in seconds and refused when the clock cannot hold it.
    const std::int64_t total = std::int64_t{std::chrono::sys_days(date).time_since_epoch().count()} * 86400 +
                               std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    using Seconds = std::chrono::duration<std::int64_t>;
    // Both limits are rounded inwards. With 64-bit nanoseconds the maximum is about 9223372036.85
    // seconds, so the limit is 9223372036; one second more could not be converted.
    constexpr std::int64_t earliest = std::chrono::ceil<Seconds>(Clock::duration::min()).count();
    constexpr std::int64_t latest = std::chrono::floor<Seconds>(Clock::duration::max()).count();
    // For 01/02/1970 01:00:00 the total is 86400 + 3600 = 90000 and passes. The year 9999 is a
    // real date but lies beyond a 64-bit nanosecond clock and is refused.
    if (total < earliest || total > latest) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Seconds(total)));
}

}  // namespace qgas
