/*
 * Answers requests for resource bytes or file paths from the cache first and turns to the network
 * queue for the rest. Batch calls do the work: they drop repeated ids, and if the cache holds
 * everything they report it and schedule a background check for newer versions. Otherwise the full
 * id list goes to requests_ in one model, whose callbacks join cached and downloaded parts.
 * Single-id calls wrap the batch ones through small callback adapters. Path calls also wait for a
 * downloaded file to appear in the cache before reporting it. Lambdas kept by the queue or by
 * routines check alive_ before touching the provider, since they can outlast it.
 */
#include "modules/qgas/ResourcesProvider.hpp"

#include <algorithm>
#include <utility>

#include "base/Exceptions.hpp"
#include "engine/core/Time.hpp"
#include "modules/qgas/Analytics.hpp"
#include "modules/qgas/Constants.hpp"

namespace qgas {

namespace {

// Keeps the first occurrence of each id and the caller's order, so [b, a, b] becomes [b, a]. Batch
// reads compare the number of results with the number of ids, which only works without repeats.
std::vector<std::string> Distinct(const std::vector<std::string>& ids) {
    std::vector<std::string> distinct;
    distinct.reserve(ids.size());
    std::set<std::string> seen;
    for (const auto& id : ids)
        if (seen.insert(id).second) distinct.push_back(id);
    return distinct;
}

// Adapts a callback without arguments to the batch form that takes a list of failed ids. An empty
// callback gives an empty result, so the null tests further down still see that nobody listens.
ResourcesProvider::FailedIdsCallback FailedFor(const std::string& resourceId,
                                               ResourcesProvider::FailedCallback onFailed) {
    if (!onFailed) return {};
    return [resourceId, onFailed = std::move(onFailed)](const std::vector<std::string>& failed) {
        for (const auto& id : failed)
            if (id == resourceId) onFailed();
    };
}

// Picks one resource out of a batch map. A map without the id is passed over silently here, unlike
// in PathFor, because the batch failure callback reports that case.
ResourcesProvider::BytesMapCallback BytesFor(const std::string& resourceId, ResourcesProvider::BytesCallback callback) {
    if (!callback) return {};
    return [resourceId, callback = std::move(callback)](const ResourceBytes& bytes) {
        if (const auto found = bytes.find(resourceId); found != bytes.end()) callback(found->second);
    };
}

// A batch answer without the one id asked for is reported, and taken as a failure.
ResourcesProvider::PathsCallback PathFor(const std::string& resourceId, ResourcesProvider::PathCallback callback,
                                         ResourcesProvider::FailedCallback onFailed, const char* step) {
    // Either callback is reason enough to build the wrapper: with only onFailed set, an answer
    // that lacks the id still has to reach it.
    if (!callback && !onFailed) return {};
    return [resourceId, callback = std::move(callback), onFailed = std::move(onFailed),
            step](const ResourcesProvider::Paths& paths) {
        if (const auto found = paths.find(resourceId); found != paths.end()) {
            if (callback) callback(found->second);
            return;
        }
        Analytics::SendGameHandledException(Constants::ModuleName, GameHandledException::invalid_value, resourceId,
                                            std::string("(") + step + ") Not path for resource");
        if (onFailed) onFailed();
    };
}

// A caller hears once of each id: one it already had from the cache is left out of a failure (of
// the content request as a whole, or of its update's download).
ResourcesProvider::FailedIdsCallback WithoutHeld(ResourcesProvider::FailedIdsCallback onFailed,
                                                 std::set<std::string> held) {
    // With held {a}, a failure of [a, b] reaches the caller as [b], and a failure of [a] alone
    // does not reach it at all.
    if (!onFailed) return {};
    return [onFailed = std::move(onFailed), held = std::move(held)](const std::vector<std::string>& failed) {
        std::vector<std::string> rest;
        for (const auto& id : failed)
            if (!held.contains(id)) rest.push_back(id);
        if (!rest.empty()) onFailed(rest);
    };
}

// Passes a pointer through or throws with the parameter's name. It is used in the constructor's
// initialisers, so a missing dependency stops construction before the body builds anything on it.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
    if (!value) throw base::ArgumentNullException(name);
    return value;
}

}  // namespace

// State shared by the file waits of one download batch. Each wait's callback holds it through a
// shared_ptr, so it lives until the last of them is gone.
struct ResourcesProvider::PathWait {
    // Waits still to end; onEnded runs when it drops to zero.
    int remaining = 0;
    Paths paths;
    std::vector<std::string> failed;
    std::function<void(const Paths&, const std::vector<std::string>&)> onEnded;
};

// The body builds in order of dependency: the coordinator takes the cache, the internet state and
// the helper, and the request queue takes all of these and the coordinator. They share the same
// instances, so a file the queue stores is seen by the lookups made here.
ResourcesProvider::ResourcesProvider(std::shared_ptr<wrappers::IConfigController> configController,
                                     std::shared_ptr<QGASServerLink> serverLink,
                                     std::shared_ptr<core::IJsonProvider> jsonProvider,
                                     std::shared_ptr<IRequestsHeadersProvider> requestsHeadersProvider,
                                     std::shared_ptr<network::QNetwork> network, int requestsQueueSize)
    : configController_(std::move(configController)),
      serverLink_(Required(std::move(serverLink), "serverLink")),
      jsonProvider_(Required(std::move(jsonProvider), "jsonProvider")),
      headers_(Required(std::move(requestsHeadersProvider), "requestsHeadersProvider")),
      network_(Required(std::move(network), "network")),
      requestsQueueSize_(requestsQueueSize) {
    Analytics::Init(configController_);
    internet_ = std::make_shared<InternetStateProvider>();
    cache_ = std::make_shared<CacheController>(jsonProvider_);
    helper_ = RequestHelper::Create();
    coord_ = std::make_shared<CoordController>(network_, serverLink_, cache_, internet_, helper_, headers_);
    requests_ = std::make_unique<ResourceRequests>(ResourceRequests::InitData{
        serverLink_, cache_, headers_, network_, helper_, coord_, internet_, requestsQueueSize_});
}

// The flag is cleared first, so that a callback fired during the teardown below finds the provider
// gone. Routines are stopped next because they use members directly, and the request queue is
// released before the coordinator it works with.
ResourcesProvider::~ResourcesProvider() {
    *alive_ = false;
    // The helper is an engine object that can be destroyed before the provider, so it is looked up
    // again at each use instead of being kept as a raw pointer.
    if (auto* helper = helper_.Get()) {
        helper->StopRoutine(_updateRoutine);
        for (const auto& routine : routines_) helper->StopRoutine(routine);
    }
    requests_.reset();
    coord_.reset();
}

bool ResourcesProvider::IsResourceCached(const std::string& resourceId) { return cache_->IsResourceCached(resourceId); }

ResourcesProvider::RequestPtr ResourcesProvider::GenerateResourceRequest() {
    // The counter is raised before use, so successive requests get different ids.
    return std::make_shared<QGASRequest>(++_lastResourceRequestId);
}

// Finished handles are removed on each call, which keeps the list from growing with every
// download. A routine that already ended while being started is not stored.
void ResourcesProvider::Track(engine::RoutineHandle handle) {
    std::erase_if(routines_, [](const engine::RoutineHandle& routine) { return !routine.IsRunning(); });
    if (handle.IsRunning()) routines_.push_back(std::move(handle));
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourceAsBytesArray(const std::string& resourceId,
                                                                         BytesCallback onSuccess,
                                                                         FailedCallback onFailed, int priority) {
    // An empty retry callback means that a success reached later by a silent retry is not reported
    // to this caller.
    return GetResourceAsBytesArray(resourceId, std::move(onSuccess), std::move(onFailed), BytesCallback{}, priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourceAsBytesArray(const std::string& resourceId,
                                                                         BytesCallback onSuccess,
                                                                         FailedCallback onFailed,
                                                                         BytesCallback onRetrySuccess, int priority) {
    return GetResourcesAsBytesArrays({resourceId}, BytesFor(resourceId, std::move(onSuccess)),
                                     FailedFor(resourceId, std::move(onFailed)),
                                     BytesFor(resourceId, std::move(onRetrySuccess)), priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesAsBytesArrays(const std::vector<std::string>& resourcesId,
                                                                           BytesMapCallback onSuccess,
                                                                           FailedIdsCallback onFailed, int priority) {
    return GetResourcesAsBytesArrays(resourcesId, std::move(onSuccess), std::move(onFailed), BytesMapCallback{},
                                     priority);
}

// onSuccess can run several times for one call: first with what the cache gave, then again as
// downloads arrive. For a cached and b downloaded, the caller gets {a} and then {a, b}.
ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesAsBytesArrays(const std::vector<std::string>& resourcesId,
                                                                           BytesMapCallback onSuccess,
                                                                           FailedIdsCallback onFailed,
                                                                           BytesMapCallback onRetrySuccess,
                                                                           int priority) {
    RequestPtr handle = GenerateResourceRequest();
    std::vector<std::string> ids = Distinct(resourcesId);
    // The ids and callbacks are copied into the lambda because the cache read may end after this
    // method has returned.
    auto onRead = [this, alive = std::weak_ptr<bool>(alive_), handle, ids, onSuccess, onFailed, onRetrySuccess,
                   priority](const ResourceBytes& read) {
        // The lock fails once the flag's owner is destroyed, and the value is false while the
        // destructor runs, so both are tested before any member is used.
        const auto living = alive.lock();
        if (!living || !*living) return;
        // Equal counts mean that everything was read. An empty id list also ends here, with an
        // empty map and no request, because ScheduleUpdate ignores an empty list.
        if (read.size() == ids.size()) {
            handle->OnFinished();
            if (onSuccess) onSuccess(read);
            ScheduleUpdate(ids);
            return;
        }
        if (!read.empty() && onSuccess) onSuccess(read);
        RequestResourceModel model;
        // The list includes ids already read, so that the same request also finds newer versions
        // of them.
        model.ResourcesId = ids;
        model.NeedCallCallbacks = true;
        model.Priority = priority;
        model.QgasRequest = handle;
        std::set<std::string> had;
        for (const auto& [id, bytes] : read) had.insert(id);
        // A file the cache still holds is no answer for the others: their downloads are handed over.
        for (const auto& id : ids)
            if (!had.contains(id)) model.UnreadFromCache.insert(id);
        // The set is moved away here, so this has to stay after the loop that tests it. With ids
        // a, b, c and only a read, b and c are marked unread and a later failure of [a, b] is
        // reported as [b].
        model.OnFailed = WithoutHeld(onFailed, std::move(had));
        model.OnRetrySuccess = onRetrySuccess;
        // Each download is reported with what the cache gave so far, so the map only grows.
        model.OnSuccess = [read, onSuccess](const ResourceBytes& downloaded) {
            ResourceBytes merged = downloaded;
            // emplace leaves existing keys alone, so freshly downloaded bytes win over the older
            // cached ones for the same id.
            for (const auto& [id, bytes] : read) merged.emplace(id, bytes);
            if (onSuccess) onSuccess(merged);
        };
        requests_->RequestResource(std::move(model));
    };
    auto* helper = helper_.Get();
    if (!helper) {
        // The kept helper object is gone (the engine was reset): nothing can be read or waited for.
        onRead({});
        return handle;
    }
    // A negative timeout from the link is raised to zero.
    const float timeout = static_cast<float>(std::max(serverLink_->GetTimeout(), 0));
    cache_->ProvideResourcesAsDictionary(*helper, ids, timeout, std::move(onRead));
    return handle;
}

// Answers at once and never waits. On a miss it clears the output, starts a download without
// callbacks and returns false; the caller learns of the file by asking again later.
bool ResourcesProvider::GetResourcePath(const std::string& resourceId, std::string& resourcePath) {
    if (auto path = cache_->ProvideResourcePath(resourceId)) {
        resourcePath = path->string();
        ScheduleUpdate({resourceId});
        return true;
    }
    resourcePath.clear();
    RequestResource(resourceId, 0);
    return false;
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcePath(const std::string& resourceId, PathCallback onSuccess,
                                                                 FailedCallback onFailed, int priority) {
    return GetResourcePath(resourceId, std::move(onSuccess), std::move(onFailed), PathCallback{}, priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcePath(const std::string& resourceId, PathCallback onSuccess,
                                                                 FailedCallback onFailed, PathCallback onRetrySuccess,
                                                                 int priority) {
    // onFailed is copied into both path adapters and moved only in the call below, its last use.
    // Moving it earlier would leave the later adapters with an empty callback.
    PathsCallback success = PathFor(resourceId, std::move(onSuccess), onFailed, "OnSuccessBatch");
    PathsCallback retry = PathFor(resourceId, std::move(onRetrySuccess), onFailed, "OnRetrySuccessBatch");
    return GetResourcesPaths({resourceId}, std::move(success), FailedFor(resourceId, std::move(onFailed)),
                             std::move(retry), priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcePathAsync(const std::string& resourceId,
                                                                      PathCallback onSuccess, FailedCallback onFailed,
                                                                      int priority) {
    return GetResourcePath(resourceId, std::move(onSuccess), std::move(onFailed), PathCallback{}, priority);
}

// Same as the overload that returns a handle, but the handle is dropped, so the callbacks are the
// only way to follow the request.
void ResourcesProvider::GetResourcePathAsync(const std::string& resourceId, PathCallback onSuccess,
                                             FailedCallback onFailed, PathCallback onRetrySuccess, int priority) {
    GetResourcePath(resourceId, std::move(onSuccess), std::move(onFailed), std::move(onRetrySuccess), priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesPaths(const std::vector<std::string>& resourcesId,
                                                                   PathsCallback onSuccess, FailedIdsCallback onFailed,
                                                                   int priority) {
    return GetResourcesPaths(resourcesId, std::move(onSuccess), std::move(onFailed), PathsCallback{}, priority);
}

// The path lookup is direct, so when all ids are cached onSuccess runs before this method returns.
// Callers must not count on having the handle by then.
ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesPaths(const std::vector<std::string>& resourcesId,
                                                                   PathsCallback onSuccess, FailedIdsCallback onFailed,
                                                                   PathsCallback onRetrySuccess, int priority) {
    RequestPtr handle = GenerateResourceRequest();
    // Repeats count once, as for bytes.
    const std::vector<std::string> ids = Distinct(resourcesId);
    std::map<std::string, std::filesystem::path> found;
    std::vector<std::string> missing;
    cache_->ProvideResourcePath(ids, found, missing);
    // An empty id list leaves nothing missing and so succeeds with an empty map.
    if (missing.empty()) {
        handle->OnFinished();
        Paths paths;
        for (const auto& [id, path] : found) paths.emplace(id, path.string());
        if (onSuccess) onSuccess(paths);
        ScheduleUpdate(ids);
        return handle;
    }
    const std::weak_ptr<bool> alive = alive_;
    RequestResourceModel model;
    model.ResourcesId = ids;
    model.NeedCallCallbacks = true;
    model.Priority = priority;
    model.QgasRequest = handle;
    Paths cached;
    std::set<std::string> had;
    for (const auto& [id, path] : found) {
        cached.emplace(id, path.string());
        had.insert(id);
    }
    // The service leaves out what is current, so the paths the cache had are reported with each
    // download, as the bytes are, or with the failure when none came first; else a caller of
    // several ids never hears of its cached ones.
    auto answered = std::make_shared<bool>(false);
    // Cached paths are looked up again when reporting, since a file may have been invalidated
    // while the request ran; such an id is left out. With a cached and b downloaded, the caller
    // gets both. An empty result calls nobody and leaves answered false, so a later failure still
    // tries to report the cached paths.
    const auto report = [this, alive, onSuccess, cached, answered](Paths paths) {
        const auto living = alive.lock();
        if (living && *living)
            for (const auto& [id, path] : cached)
                if (!paths.contains(id) && cache_->ProvideResourcePath(id)) paths.emplace(id, path);
        if (paths.empty()) return;
        *answered = true;
        if (onSuccess) onSuccess(paths);
    };
    const auto fail = WithoutHeld(onFailed, std::move(had));
    // Success comes before failure: if a was cached and b fails with nothing reported yet, the
    // caller gets a's path and then [b] as failed.
    model.OnFailed = [report, fail, answered](const std::vector<std::string>& failed) {
        if (!*answered) report({});
        if (fail) fail(failed);
    };
    // The bytes serve only to name the ids. They arrive before the files are written, so the paths
    // are reported when the waits for all files of this download have ended.
    model.OnSuccess = [this, alive, report, fail](const ResourceBytes& downloaded) {
        const auto living = alive.lock();
        if (!living || !*living || downloaded.empty()) return;
        WaitForPaths(downloaded, [report, fail](const Paths& waited, const std::vector<std::string>& failed) {
            report(waited);
            if (!failed.empty() && fail) fail(failed);
        });
    };
    // Unlike the first answer, a retry reports only the paths of its own download and does not add
    // the cached ones.
    model.OnRetrySuccess = [this, alive, onRetrySuccess](const ResourceBytes& downloaded) {
        const auto living = alive.lock();
        if (!living || !*living || downloaded.empty()) return;
        // Files that never appeared are not failures of a retry: the caller hears of those it has.
        WaitForPaths(downloaded, [onRetrySuccess](const Paths& paths, const std::vector<std::string>&) {
            if (onRetrySuccess) onRetrySuccess(paths);
        });
    };
    requests_->RequestResource(std::move(model));
    return handle;
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesPathsAsync(const std::vector<std::string>& resourcesId,
                                                                        PathsCallback onSuccess,
                                                                        FailedIdsCallback onFailed, int priority) {
    return GetResourcesPaths(resourcesId, std::move(onSuccess), std::move(onFailed), PathsCallback{}, priority);
}

ResourcesProvider::RequestPtr ResourcesProvider::GetResourcesPathsAsync(const std::vector<std::string>& resourcesId,
                                                                        PathsCallback onSuccess,
                                                                        FailedIdsCallback onFailed,
                                                                        PathsCallback onRetrySuccess, int priority) {
    return GetResourcesPaths(resourcesId, std::move(onSuccess), std::move(onFailed), std::move(onRetrySuccess),
                             priority);
}

// A path already given to a caller is not withdrawn, but requests still running check the cache
// again before reporting a cached path.
void ResourcesProvider::InvalidateResource(const std::string& resourceId) { cache_->ClearCachedResource(resourceId); }

// Starts one wait per downloaded id and calls onEnded once, after the last has ended. The map must
// not be empty: with no waits, nothing would bring the counter to zero, so callers test for that
// first.
void ResourcesProvider::WaitForPaths(const ResourceBytes& downloaded,
                                     std::function<void(const Paths&, const std::vector<std::string>&)> onEnded) {
    auto wait = std::make_shared<PathWait>();
    // The full count is set before the loop, because a wait can end inside the call that starts
    // it. Counting up along the way could reach zero after the first id and report too early.
    wait->remaining = static_cast<int>(downloaded.size());
    wait->onEnded = std::move(onEnded);
    const std::weak_ptr<bool> alive = alive_;
    for (const auto& [id, bytes] : downloaded) {
        // The id is copied, as the downloaded map may be gone when the wait ends.
        WaitForResourceExists(id, [this, alive, wait, id = id] {
            const auto living = alive.lock();
            if (!living || !*living) return;
            // The end of a wait does not prove that the file is there, since it also ends on
            // timeout. The cache lookup decides whether the id goes to paths or to failed.
            if (auto path = cache_->ProvideResourcePath(id)) wait->paths.emplace(id, path->string());
            else wait->failed.push_back(id);
            if (--wait->remaining == 0) wait->onEnded(wait->paths, wait->failed);
        });
    }
}

void ResourcesProvider::WaitForResourceExists(const std::string& resourceId, std::function<void()> onWaitEnded) {
    auto* helper = helper_.Get();
    if (!helper) {
        // Without a helper no routine can run, so the wait ends at once and the caller's lookup
        // settles the result. Returning silently would leave a PathWait counter above zero for
        // good.
        onWaitEnded();
        return;
    }
    Track(helper->StartRoutine(WaitingForResourceExists(resourceId, std::move(onWaitEnded))));
}

// The parameters are taken by value because the coroutine is suspended between frames, when
// references to the caller's arguments could already be dangling.
engine::Routine ResourcesProvider::WaitingForResourceExists(std::string resourceId, std::function<void()> onWaitEnded) {
    // Time is summed from frame deltas, so the limit is checked once a frame and can be overrun by
    // part of one. Both conditions matter: during an update the old file can still count as cached
    // while the new one is being written.
    float elapsed = 0;
    // The download's file is written on a worker thread after the bytes were handed over.
    while (!(cache_->IsResourceCached(resourceId) && !cache_->IsCachingResource(resourceId)) &&
           elapsed < _FileExistsTimeoutSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Runs after success and timeout alike, so that every wait is counted off.
    onWaitEnded();
}

// Gathers ids for a background check. The first call starts a timer and later ones only add to the
// set, so a and then b within the interval go out as one request, and a repeated id is sent once.
void ResourcesProvider::ScheduleUpdate(const std::vector<std::string>& resourcesIds) {
    if (resourcesIds.empty()) return;
    // The ids are stored before the running test, so they join a batch that is already waiting. If
    // no routine can be started they stay in the set for a later call.
    _resourcesToUpdate.insert(resourcesIds.begin(), resourcesIds.end());
    if (_updateRoutine.IsRunning()) return;
    auto* helper = helper_.Get();
    if (!helper) return;
    _updateRoutine = helper->StartRoutine(RequestUpdates());
}

engine::Routine ResourcesProvider::RequestUpdates() {
    co_await engine::WaitSeconds(_AccumulatingUpdateRequestsInterval);
    RequestResourceModel model;
    // The ids are taken out and the set cleared before the request is made, so ids added during it
    // belong to the next batch and are not lost.
    model.ResourcesId.assign(_resourcesToUpdate.begin(), _resourcesToUpdate.end());
    _resourcesToUpdate.clear();
    // Ids scheduled from inside the request below start a routine of their own.
    _updateRoutine = {};
    // Nobody waits for this answer: callers already have the cached version, and a changed
    // resource is seen at the next lookup.
    model.NeedCallCallbacks = false;
    model.Priority = 0;
    requests_->RequestResource(std::move(model));
}

// Sends a request for one id at once, without the gathering delay of ScheduleUpdate, because here
// the resource is missing and not just possibly out of date. It has no callbacks and no handle.
void ResourcesProvider::RequestResource(const std::string& resourceId, int priority) {
    RequestResourceModel model;
    model.ResourcesId = {resourceId};
    model.NeedCallCallbacks = false;
    model.Priority = priority;
    requests_->RequestResource(std::move(model));
}

}  // namespace qgas
