/*
 * Fetches resources in two stages: a POST sends the ids with their cached ETags, then the files
 * named in the answer are downloaded one by one from the CDN hosts, checked, cached and handed to
 * the caller. Requests wait in `_waitList` while there is no CDN list or no free slot. Each POST
 * takes a slot in `_requestsInProcess`, and every way it can end must call `OnRequestFinished`
 * once, since that frees the slot and starts the next waiting request. Failed requests may be
 * repeated by a silent loop, found by its joined ids.
 */
#include "modules/qgas/Requests/ResourceRequests.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/qgas/Analytics.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qvcs/QVCSPaths.hpp"

namespace qgas {

namespace {

// The separator goes between ids only: "a" and "b" with "_" give "a_b", and an empty list gives an
// empty text.
std::string Join(const std::vector<std::string>& ids, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) joined += separator;
        joined += ids[i];
    }
    return joined;
}

void Report(GameHandledException reason, std::string object, std::string message) {
    Analytics::SendGameHandledExceptionMainTread(Constants::ModuleName, reason, std::move(object), std::move(message));
}

}  // namespace

// One content answer's downloads, one at a time in the answer's order.
struct ResourceRequests::Sequence {
    // Shared with the network callbacks, so the caller's callbacks and flags outlive the call that
    // started the downloads.
    std::shared_ptr<RequestResourceModel> model;
    std::vector<ResourceResponseModel> entries;
    // Entries that have ended, well or badly. As downloads run in order, it is also the index of
    // the one now running.
    std::size_t outcomes = 0;
    // Entries whose bytes went to the caller. A resource that was cached already may end well
    // without being counted.
    std::size_t delivered = 0;
    // Grows with each delivery; `OnSuccess` gets the whole map each time, first {a}, then {a, b}.
    ResourceBytes deliveredBytes;
    std::vector<std::string> failed;
    // Ids to hand to a silent loop once the whole sequence has ended.
    std::vector<std::string> retry;
};

// A running silent-retry loop; stopping it from inside its own step only marks it.
struct ResourceRequests::RetryLoop {
    engine::RoutineHandle handle;
    // Checked by the loop after each wait and each attempt, as it may have been stopped meanwhile.
    bool cancelled = false;
    // True while the loop is inside `RequestResource`, where a callback may lead back to
    // `StopRetries`.
    bool inStep = false;
};

ResourceRequests::ResourceRequests(InitData initData)
    : serverLink_(std::move(initData.ServerLink)),
      cache_(std::move(initData.CacheController_)),
      headers_(std::move(initData.RequestsHeadersProvider)),
      network_(std::move(initData.Network)),
      helper_(std::move(initData.RequestHelper_)),
      coord_(std::move(initData.CoordController_)),
      internet_(std::move(initData.InternetStateProvider_)),
      _requestsQueueSize(initData.RequestsQueueSize),
      self_(std::make_shared<ResourceRequests*>(this)) {
    // The helper is the one dependency not checked here. Without it there are no wait-list
    // time-outs and no silent retries, and downloads fail at once.
    if (!serverLink_) throw base::ArgumentNullException("ServerLink");
    if (!cache_) throw base::ArgumentNullException("CacheController");
    if (!headers_) throw base::ArgumentNullException("RequestsHeadersProvider");
    if (!network_) throw base::ArgumentNullException("Network");
    if (!coord_) throw base::ArgumentNullException("CoordController");
    if (!internet_) throw base::ArgumentNullException("InternetStateProvider");
    // Every new list drains the wait list, not only the first one.
    cdnsConnection_ = coord_->OnCDNsUpdated.Connect([this] { HandleCdNsUpdated(); });
}

// The shared pointer is cleared first, so a callback that still arrives returns before touching
// this object. That also keeps callbacks from changing `inFlight_` while the loop below walks it.
// The routines are stopped because they use this object too.
ResourceRequests::~ResourceRequests() {
    *self_ = nullptr;
    if (auto* helper = helper_.Get()) {
        for (const auto& routine : routines_) helper->StopRoutine(routine);
        for (const auto& [key, loop] : _retriesRoutines) helper->StopRoutine(loop->handle);
    }
    for (const std::uint64_t id : inFlight_) network_->Abort(id);
}

// The order of the ids counts: {a, b} gives "a_b" and {b, a} gives "b_a", which are two separate
// retry loops.
std::string ResourceRequests::KeyOf(const std::vector<std::string>& ids) { return Join(ids, "_"); }

// A size of 0 or less means no limit. With a size of 2, a slot is free at 0 or 1 running requests
// and taken at 2.
bool ResourceRequests::SlotFree() const noexcept {
    return _requestsQueueSize <= 0 || _requestsInProcess < _requestsQueueSize;
}

void ResourceRequests::Fail(const RequestResourceModel& model, const std::vector<std::string>& ids) const {
    if (model.NeedCallCallbacks && model.OnFailed) model.OnFailed(ids);
}

// Decides where a request goes: failed at once when offline, sent when hosts are known and a slot
// is free, otherwise queued.
void ResourceRequests::RequestResource(RequestResourceModel requestModel) {
    auto model = std::make_shared<RequestResourceModel>(std::move(requestModel));
    // A caller's own request replaces the silent loop for the same ids. A silent attempt comes
    // from that very loop and must leave it running.
    if (!model->IsSilent) StopRetries(KeyOf(model->ResourcesId));
    if (!internet_->HasInternet()) {
        // The loop starts before the callback, so if `OnFailed` asks for the same ids again, the
        // new request replaces this loop instead of being overtaken by it.
        if (!model->IsSilent) StartRequestSilentRetries(*model);
        Fail(*model, model->ResourcesId);
        return;
    }
    if (coord_->HasCDNs()) {
        if (SlotFree()) RequestResourceUrl(model);
        else AddRequestToWaitList(model);
        return;
    }
    // Queued before the coordinator is asked, so the request is already in the list when
    // `HandleCdNsUpdated` drains it.
    AddRequestToWaitList(model);
    coord_->SetRequestCoordCooldownIndex(0);
    coord_->RequestCoordUntilGot();
}

void ResourceRequests::AddRequestToWaitList(const ModelPtr& model) {
    _waitList.push_back(model);
    const std::int32_t timeout = serverLink_->GetTimeout();
    // Without a time-out the request stays queued until it gets its turn.
    if (timeout <= 0) return;
    if (auto* helper = helper_.Get()) {
        // Finished handles are cleared out here, or the list would grow with every queued request.
        std::erase_if(routines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
        routines_.push_back(helper->StartRoutine(TimeoutForRequestInWaitList(model, static_cast<float>(timeout))));
    }
}

engine::Routine ResourceRequests::TimeoutForRequestInWaitList(ModelPtr model, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The search is by pointer, so it finds this very request and not another one with the same
    // ids. If it has left the list, it was already sent and the time-out has nothing to do.
    const auto found = std::find(_waitList.begin(), _waitList.end(), model);
    if (found == _waitList.end()) co_return;
    _waitList.erase(found);
    if (!model->IsSilent) StartRequestSilentRetries(*model);
    if (model->OnFailed) model->OnFailed(model->ResourcesId);
}

void ResourceRequests::DoNextRequestInWaitList() {
    // Does nothing when no slot is free, so it can be called freely. With waiting priorities 1, 5
    // and 5, the second request is taken.
    if (_waitList.empty() || !SlotFree()) return;
    // The highest priority; the earliest among equals.
    auto best = _waitList.begin();
    for (auto it = _waitList.begin(); it != _waitList.end(); ++it)
        if ((*it)->Priority > (*best)->Priority) best = it;
    // Copied out before the erase, which would otherwise drop the list's hold on the model and
    // leave the iterator invalid.
    ModelPtr model = *best;
    _waitList.erase(best);
    RequestResourceUrl(model);
}

void ResourceRequests::HandleCdNsUpdated() {
    const std::size_t waiting = _waitList.size();
    // The count is fixed up front: with 5 waiting and a size of 3, there are 3 runs. Runs that
    // find the slots taken by earlier requests do nothing, and the rest of the list follows
    // through `OnRequestFinished`.
    const std::size_t runs =
        _requestsQueueSize <= 0 ? waiting : std::min(waiting, static_cast<std::size_t>(_requestsQueueSize));
    for (std::size_t i = 0; i < runs; ++i) DoNextRequestInWaitList();
}

std::string ResourceRequests::GetResourcesApiUrl() const { return serverLink_->GetLink() + _ResourceApi; }

// Sends the POST that asks which of the ids have changed. The answer's handlers take over from
// there.
void ResourceRequests::RequestResourceUrl(const ModelPtr& model) {
    ResourcesRequest body;
    body.Resources.emplace();
    for (const auto& id : model->ResourcesId) {
        // An id the caller could not read from the cache is sent with an empty ETag, as if it were
        // not cached, so that the service names it again.
        const auto meta = model->UnreadFromCache.contains(id) ? std::nullopt : cache_->GetCachedResourceMeta(id);
        (*body.Resources)[id] = meta && meta->ETag ? *meta->ETag : std::string();
    }
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    // A body that can't be written fails before the slot is taken, so `OnRequestFinished` must not
    // be called here.
    if (!QGASFacade().TrySerialize(body, bytes, error)) {
        Fail(*model, model->ResourcesId);
        return;
    }
    ++_requestsInProcess;
    auto self = self_;
    // The handlers are built before `Post` returns the request's id, so they share a cell that is
    // filled afterwards.
    auto id = std::make_shared<std::uint64_t>(0);
    network::QNetworkRequestModel request(
        GetResourcesApiUrl(), network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), model->Priority,
        Headers::ToNetworkHeaders(Headers::CreateForResource(*headers_)), std::move(bytes),
        static_cast<float>(serverLink_->GetTimeout()),
        [self, model, id](const network::QNetworkRequestSucceedResult& result) {
            if (!*self) return;
            (*self)->inFlight_.erase(*id);
            (*self)->OnContentAnswered(model, result);
        },
        [self, model, id](const network::QNetworkRequestFailedResult& failure) {
            if (!*self) return;
            auto& requests = **self;
            requests.inFlight_.erase(*id);
            requests.Fail(*model, model->ResourcesId);
            // The response code decides whether another try makes sense. A silent attempt starts
            // no new loop, because the one that sent it goes on to its next delay.
            if (SkipCodes::NeedRetryByCode(failure.ResponseCode)) {
                if (!model->IsSilent) requests.StartRequestSilentRetries(*model);
            } else {
                // A silent attempt has the same ids as its loop, so this also ends the loop behind
                // it.
                requests.StopRetries(KeyOf(model->ResourcesId));
            }
            requests.OnRequestFinished();
        },
        false, false);
    *id = network_->Post(std::move(request));
    if (*id != 0) inFlight_.insert(*id);
}

// Matches the answer to the ids asked for. A listed id is downloaded; one left out counts as
// unchanged if the cache holds it, and as failed if not. For ids a, b and c with only b listed, b
// is downloaded while a and c are settled at once.
void ResourceRequests::OnContentAnswered(const ModelPtr& model, const network::QNetworkRequestSucceedResult& result) {
    std::vector<std::uint8_t> body;
    if (result.DownloadHandler) body = result.DownloadHandler->TakeData();
    const std::string joined = Join(model->ResourcesId, ", ");
    if (body.empty()) {
        Fail(*model, model->ResourcesId);
        Report(GameHandledException::no_data, joined, "Response data is empty");
        OnRequestFinished();
        return;
    }
    std::optional<ResourcesResponseModelV2> answer;
    std::optional<base::Error> error;
    if (!QGASFacade().TryDeserialize(body, answer, error) || !answer) {
        Fail(*model, model->ResourcesId);
        Report(GameHandledException::parse_error, joined, error ? error->message : "no record");
        OnRequestFinished();
        return;
    }
    // Entries for ids not asked for, repeated ones and ids the cache can't hold are dropped
    // before the answer is matched against the ids.
    std::vector<ResourceResponseModel> entries;
    std::set<std::string> named;
    for (auto& entry : answer->Value.value_or(std::vector<ResourceResponseModel>{})) {
        if (!entry.ResourceId) continue;
        const std::string& id = *entry.ResourceId;
        if (std::find(model->ResourcesId.begin(), model->ResourcesId.end(), id) == model->ResourcesId.end()) continue;
        if (named.contains(id) || !cache_->ValidateResourceId(id)) continue;
        // The id is stored before the move, because `id` refers to the text inside `entry`.
        named.insert(id);
        entries.push_back(std::move(entry));
    }
    if (entries.size() == model->ResourcesId.size()) {
        StartRequestResourcesFromCdn(model, std::move(entries));
        return;
    }
    // The answer was valid but partial, so the loop for the full set of ids ends; entries that
    // fail to download get a loop of their own.
    StopRetries(KeyOf(model->ResourcesId));
    if (!entries.empty()) StartRequestResourcesFromCdn(model, std::move(entries));
    else OnRequestFinished();
    // `entries` may have been moved away by now, so `named` tells which ids were listed.
    for (const auto& id : model->ResourcesId) {
        if (named.contains(id)) continue;
        // One the caller could not read was asked for without its ETag: left out, the service does
        // not know it, and the copy on the disk gives the caller nothing.
        if (!model->UnreadFromCache.contains(id) && cache_->IsResourceCached(id)) {
            cache_->UpdateResourceExpirationSeconds(id, 0);
        } else {
            Fail(*model, {id});
            Report(GameHandledException::no_data, id, "missing resource");
        }
    }
    if (model->QgasRequest) model->QgasRequest->OnFinished();
}

// Starts the downloads and a routine that waits for them all. The slot stays taken until that
// routine ends.
void ResourceRequests::StartRequestResourcesFromCdn(const ModelPtr& model, std::vector<ResourceResponseModel> entries) {
    auto sequence = std::make_shared<Sequence>();
    sequence->model = model;
    sequence->entries = std::move(entries);
    auto* helper = helper_.Get();
    if (!helper) {
        // Nothing can step the downloads: they fail now rather than never.
        std::vector<std::string> ids;
        for (const auto& entry : sequence->entries) ids.push_back(entry.ResourceId.value_or(""));
        Fail(*model, ids);
        OnRequestFinished();
        return;
    }
    std::erase_if(routines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
    routines_.push_back(helper->StartRoutine(WaitForSequence(sequence)));
    RequestResourceFromCdn(sequence, 0, nullptr);
}

// Checks once a frame until each entry has an outcome, then reports in one go: success, failed
// ids, retries and the freed slot.
engine::Routine ResourceRequests::WaitForSequence(std::shared_ptr<Sequence> sequence) {
    while (sequence->outcomes < sequence->entries.size()) co_await engine::NextFrame();
    const auto& model = *sequence->model;
    // Holds only if every entry's bytes were handed over; one that was cached already or failed
    // keeps the counts apart.
    if (sequence->delivered == sequence->entries.size()) {
        std::vector<std::string> ids;
        for (const auto& entry : sequence->entries) ids.push_back(entry.ResourceId.value_or(""));
        StopRetries(KeyOf(ids));
        if (model.QgasRequest) model.QgasRequest->OnFinished();
    }
    if (!sequence->failed.empty() && model.OnFailed) model.OnFailed(sequence->failed);
    if (!sequence->retry.empty()) {
        RequestResourceModel copy = model.Clone();
        // Only the ids that failed are tried again: if b alone failed out of a, b and c, the new
        // loop runs under the key "b".
        copy.ResourcesId = sequence->retry;
        StartRequestSilentRetries(copy);
    }
    OnRequestFinished();
}

// Records the outcome of the current entry and starts the next one. Each entry must end here
// exactly once, or the index would skip ahead or the waiting routine would never finish.
void ResourceRequests::EndResource(const std::shared_ptr<Sequence>& sequence, bool failed, bool retry) {
    const std::size_t index = sequence->outcomes;
    if (index >= sequence->entries.size()) return;
    const std::string id = sequence->entries[index].ResourceId.value_or("");
    if (failed) sequence->failed.push_back(id);
    if (retry) sequence->retry.push_back(id);
    ++sequence->outcomes;
    if (sequence->outcomes < sequence->entries.size()) RequestResourceFromCdn(sequence, sequence->outcomes, nullptr);
}

// Tries one host for one entry. Null `hosts` marks the entry's first try, when the list is copied
// and the path checked; later tries pass the hosts that are left.
void ResourceRequests::RequestResourceFromCdn(const std::shared_ptr<Sequence>& sequence, std::size_t index,
                                              std::shared_ptr<std::vector<std::string>> hosts) {
    const auto& model = *sequence->model;
    const ResourceResponseModel& entry = sequence->entries[index];
    const std::string id = entry.ResourceId.value_or("");
    if (!hosts) {
        hosts = std::make_shared<std::vector<std::string>>(coord_->CDNs().value_or(std::vector<std::string>{}));
        // Reversed so that taking from the back follows the original order: {A, B, C} becomes {C,
        // B, A} and A is tried first.
        std::reverse(hosts->begin(), hosts->end());
        const std::string url = entry.Url.value_or("");
        if (!qvcs::QVCSPaths::IsSafeRelativePath(url)) {
            Report(GameHandledException::invalid_value, url, "Resource url is not a relative path");
            return EndResource(sequence, model.NeedCallCallbacks, false);
        }
        if (hosts->empty()) {
            Report(GameHandledException::download_error, url, "No CDN host to download from");
            return EndResource(sequence, model.NeedCallCallbacks, !model.IsSilent);
        }
    }
    const std::string host = hosts->back();
    hosts->pop_back();
    std::string url = host;
    if (!url.ends_with('/')) url += '/';
    url += entry.Url.value_or("");
    auto self = self_;
    auto requestId = std::make_shared<std::uint64_t>(0);
    // Moves on to the next host, or ends the entry when none is left. It uses the controller
    // through `self` unchecked, so the handlers must test `*self` before calling it.
    const auto onTimeoutOrCrc = [self, sequence, index, hosts, url](const char* message) {
        auto& requests = **self;
        if (!hosts->empty()) return requests.RequestResourceFromCdn(sequence, index, hosts);
        Report(GameHandledException::download_error, url, message);
        requests.EndResource(sequence, sequence->model->NeedCallCallbacks, !sequence->model->IsSilent);
    };
    // The resource itself, from the CDN: a resource's cap, not an API answer's.
    network::QNetworkRequestModel request(
        url,
        network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(
            network::QNetworkDownloadHandlerProviders::ResourceMaxBytes),
        model.Priority, std::nullopt, std::nullopt, static_cast<float>(serverLink_->GetTimeout()),
        [self, sequence, index, requestId, onTimeoutOrCrc](const network::QNetworkRequestSucceedResult& result) {
            if (!*self) return;
            auto& requests = **self;
            requests.inFlight_.erase(*requestId);
            std::vector<std::uint8_t> bytes;
            if (result.DownloadHandler) bytes = result.DownloadHandler->TakeData();
            const ResourceResponseModel& got = sequence->entries[index];
            const std::uint32_t crc = core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(bytes));
            // An entry's CRC of 0 skips the comparison, but the computed value is still stored in
            // the meta record.
            if (got.Crc != 0 && got.Crc != crc) return onTimeoutOrCrc("Crc failed");
            CachedResourceMetaV2 meta;
            if (got.Etag && !got.Etag->empty()) meta.ETag = got.Etag;
            meta.ExpirationSeconds = std::max(got.ExpirationTime, 0);
            meta.Crc = crc;
            meta.LastAccessTimeUtc = CacheController::FormatAccessTime(CacheController::Clock::now());
            const std::string resourceId = got.ResourceId.value_or("");
            // Asked before the write below, which may change the answer.
            const bool wasCached = requests.cache_->IsResourceCached(resourceId);
            // Held weakly, so a pending cache write does not keep the caller's request handle
            // alive.
            std::weak_ptr<QGASRequest> handle = sequence->model->QgasRequest;
            requests.cache_->CacheResource(resourceId, bytes, meta, [handle](bool cached) {
                if (auto target = handle.lock()) target->OnCachedStateChanged(cached);
            });
            const auto& owner = *sequence->model;
            // A file on the disk stands for bytes the caller already had, unless it could not read them.
            if (owner.NeedCallCallbacks && (!wasCached || owner.UnreadFromCache.contains(resourceId))) {
                sequence->deliveredBytes[resourceId] = std::move(bytes);
                ++sequence->delivered;
                if (owner.OnSuccess) owner.OnSuccess(sequence->deliveredBytes);
            }
            requests.EndResource(sequence, false, false);
        },
        [self, sequence, requestId, url, onTimeoutOrCrc](const network::QNetworkRequestFailedResult& failure) {
            if (!*self) return;
            auto& requests = **self;
            requests.inFlight_.erase(*requestId);
            // A time-out is the one failure here that moves on to the next host; other reasons end
            // the entry even if hosts remain.
            if (failure.Reason == network::QNetworkRequestFailedReason::TimeOut)
                return onTimeoutOrCrc("Server timedOut error on download file");
            Report(GameHandledException::download_error, url,
                   std::string("Error on download file. Reason: ") + network::ToString(failure.Reason) + " ");
            const auto& owner = *sequence->model;
            bool retry = false;
            if (!SkipCodes::NeedRetryByCode(failure.ResponseCode))
                requests.StopRetries(sequence->entries[sequence->outcomes].ResourceId.value_or(""));
            else retry = !owner.IsSilent;
            requests.EndResource(sequence, owner.NeedCallCallbacks, retry);
        },
        false, false);
    *requestId = network_->Get(std::move(request));
    if (*requestId != 0) inFlight_.insert(*requestId);
}

void ResourceRequests::OnRequestFinished() {
    // The slot is given back first, or `SlotFree` could refuse the next request.
    --_requestsInProcess;
    DoNextRequestInWaitList();
}

void ResourceRequests::StartRequestSilentRetries(const RequestResourceModel& model) {
    const std::string key = KeyOf(model.ResourcesId);
    // Keeps at most one loop per key; a new one starts again from the first delay.
    StopRetries(key);
    auto* helper = helper_.Get();
    if (!helper) return;
    auto loop = std::make_shared<RetryLoop>();
    // Entered in the map before the routine starts, so `StopRetries` can find the loop from its
    // first step.
    _retriesRoutines[key] = loop;
    loop->handle = helper->StartRoutine(SilentRequestingResource(model.Clone(), key, loop));
}

// Waits a delay, makes one attempt, waits for its outcome, and goes on to the next delay until
// stopped or out of delays. With the default delays that is at most five attempts, with 750
// seconds of waiting between them in all.
engine::Routine ResourceRequests::SilentRequestingResource(RequestResourceModel model, std::string key,
                                                           std::shared_ptr<RetryLoop> loop) {
    // A copy, because the link's own list may be replaced while this routine is suspended.
    const std::vector<std::int32_t> delays = serverLink_->GetRequestDelays();
    for (const std::int32_t delay : delays) {
        co_await engine::WaitSeconds(static_cast<float>(delay));
        if (loop->cancelled) co_return;
        auto finished = std::make_shared<bool>(false);
        RequestResourceModel attempt;
        attempt.ResourcesId = model.ResourcesId;
        attempt.Priority = model.Priority;
        attempt.UnreadFromCache = model.UnreadFromCache;
        // The callbacks must be on, as they are what sets `finished`.
        attempt.NeedCallCallbacks = true;
        // Silent, so the attempt neither stops this loop nor starts a second one.
        attempt.IsSilent = true;
        const auto onRetrySuccess = model.OnRetrySuccess;
        attempt.OnSuccess = [finished, onRetrySuccess](const ResourceBytes& bytes) {
            *finished = true;
            if (onRetrySuccess) onRetrySuccess(bytes);
        };
        attempt.OnFailed = [finished](const std::vector<std::string>&) { *finished = true; };
        loop->inStep = true;
        RequestResource(std::move(attempt));
        loop->inStep = false;
        if (loop->cancelled) co_return;
        while (!*finished) {
            co_await engine::NextFrame();
            if (loop->cancelled) co_return;
        }
    }
    // Removes only its own entry, in case another loop now stands under the same key.
    if (const auto found = _retriesRoutines.find(key); found != _retriesRoutines.end() && found->second == loop)
        _retriesRoutines.erase(found);
}

void ResourceRequests::StopRetries(const std::vector<std::string>& resourcesId) { StopRetries(KeyOf(resourcesId)); }

void ResourceRequests::StopRetries(const std::string& key) {
    const auto found = _retriesRoutines.find(key);
    if (found == _retriesRoutines.end()) return;
    // This copy keeps the loop's state alive after the map entry is erased, for the lines below
    // still use it.
    auto loop = found->second;
    _retriesRoutines.erase(found);
    loop->cancelled = true;
    // A loop stopped from inside its own step ends itself when the step returns.
    if (!loop->inStep)
        if (auto* helper = helper_.Get()) helper->StopRoutine(loop->handle);
}

}  // namespace qgas
