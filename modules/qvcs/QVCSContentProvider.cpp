/*
 * Serves asset archives by path from the disk cache or, failing that, from a list of CDNs tried in
 * order. A request enters a shared model registered under its id, and later requests for the same
 * path join that model. The model is answered from the cache or downloaded into a file or memory
 * and checked by CRC. It ends in success, in silent removal or, after the last CDN, in failure.
 * Maps and models have no lock, so calls belong on the main thread. Cache reads and file downloads
 * wait for disk work already queued on their path.
 */
#include "modules/qvcs/QVCSContentProvider.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qvcs/QVCSAnalytics.hpp"
#include "modules/qvcs/QVCSPaths.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace qvcs {

namespace {
constexpr const char* kLoadError = "error on load asset archive from file";
}

// One request with OnSuccess is enough to make the model not silent. The answer can change while a
// download runs, because requests may join, so it is asked again at the end of each download.
bool QVCSContentRequestModel::IsSilent() const {
    return std::none_of(Requests.begin(), Requests.end(),
                        [](const QVCSAccumulatedContentRequest& r) { return static_cast<bool>(r.OnSuccess); });
}

// Decides between a download into the file and one into memory: a single request that allows the
// cache is enough for the file.
bool QVCSContentRequestModel::AnyRequestUsesCache() const {
    return std::any_of(Requests.begin(), Requests.end(),
                       [](const QVCSAccumulatedContentRequest& r) { return r.CacheAvailable; });
}

// Has to run on the main thread, because the id of the constructing thread is what reports are
// later compared with.
QVCSContentProvider::QVCSContentProvider(std::shared_ptr<wrappers::IZellAppController> appController,
                                         std::shared_ptr<network::QNetwork> network, core::FileDataType contentType,
                                         const std::string& subfolder)
    : appController_(std::move(appController)), network_(std::move(network)), mainThread_(std::this_thread::get_id()) {
    auto files = std::make_shared<core::FileBinaryDataProvider>(
        contentType, subfolder.empty() ? std::string(FolderName) : std::string(FolderName) + "/" + subfolder);
    folder_ = files->Folder();
    // Reports made on the cache's worker reach analytics through the main thread.
    QVCSReporter report = [main = mainThread_](GameHandledExceptionReason reason, std::optional<std::string> object,
                                               std::optional<std::string> message) {
        // The reporter holds a copy of the thread id and not `this`, so a report still queued in
        // the dispatcher does not need the provider to exist.
        if (std::this_thread::get_id() == main) {
            QVCSAnalytics::SendGameHandledException(reason, object, message);
            return;
        }
        core::EngineMainThreadDispatcher::EnqueueStatic(
            [reason, object = std::move(object), message = std::move(message)] {
                QVCSAnalytics::SendGameHandledException(reason, object, message);
            });
    };
    index_ = std::make_shared<CachedContentProvider>(files, report);
    cacheController_ = std::make_unique<QVCSCacheController>(files, index_, report);
}

// The alive mark goes first, so a callback that runs during or after the aborts returns before it
// touches the provider or the map being walked here. Requests still open get neither OnSuccess nor
// OnFailed.
QVCSContentProvider::~QVCSContentProvider() {
    alive_.reset();
    if (network_)
        for (const auto& [id, model] : networkRequests_) network_->Abort(id);
}

void QVCSContentProvider::Report(GameHandledExceptionReason reason, std::optional<std::string> object,
                                 std::optional<std::string> message) {
    QVCSAnalytics::SendGameHandledException(reason, std::move(object), std::move(message));
}

// Searches by path through a map keyed by request id. A model with several requests is listed once
// per id, and the first hit is as good as any other.
QVCSContentProvider::ModelPtr QVCSContentProvider::RunningModel(const std::string& path) const {
    for (const auto& [id, model] : _contentRequestsInProcess)
        if (model->ContentRelativePath == path) return model;
    return nullptr;
}

void QVCSContentProvider::RequestContent(const std::string& contentRelativePath,
                                         std::function<void(std::uint64_t)> onRegister,
                                         std::function<void(const QVCSArchive&)> onSuccess,
                                         std::function<void()> onFailed, std::uint32_t crc,
                                         std::optional<std::vector<std::string>> cdnCollection,
                                         std::function<void()> onCached, std::int32_t priority, bool cacheAvailable,
                                         bool internetCheck, float timeOutSeconds,
                                         std::optional<std::vector<std::int32_t>> retryDelays) {
    // Only the validity of the path matters here; the resolved path is not used. The check comes
    // before an id is taken or the cache is asked.
    if (!QVCSPaths::Resolve(folder_, contentRelativePath)) {
        Report(GameHandledExceptionReason::invalid_value, "QVCSContentProvider", "unsafe relative path");
        if (onFailed) onFailed();
        return;
    }
    // The counter is raised before use, so ids start at 1 and 0 is never given to a request.
    QVCSAccumulatedContentRequest request{++_contentRequestsCreated, std::move(onCached), std::move(onSuccess),
                                          std::move(onFailed), cacheAvailable};
    const std::uint64_t id = request.ContentRequestId;
    // The CRC, CDN list, priority and timeout of the first request stay in force, and those of the
    // joining one are dropped. Its cacheAvailable still counts: it can turn the next attempt into
    // a file download or have a memory download written to the cache.
    if (auto model = RunningModel(contentRelativePath)) {
        // A joining request does not look at the cache: the running download serves it.
        model->Requests.push_back(std::move(request));
        _contentRequestsInProcess[id] = model;
        if (onRegister) onRegister(id);
        return;
    }
    auto model = std::make_shared<QVCSContentRequestModel>();
    model->Requests.push_back(std::move(request));
    model->ContentRelativePath = contentRelativePath;
    model->Priority = priority;
    model->Crc = crc;
    model->CdnCollection = std::move(cdnCollection);
    model->InternetCheck = internetCheck;
    model->TimeOutSeconds = timeOutSeconds;
    model->RetryDelays = std::move(retryDelays);
    // Registered before onRegister runs, so a request for the same path made inside that callback
    // joins this model instead of starting a second download.
    _contentRequestsInProcess[id] = model;
    if (onRegister) onRegister(id);
    if (!IsRegistered(id)) return;
    if (!cacheAvailable) {
        RequestFromServer(model);
        return;
    }
    if (cacheController_->HasPendingWork(contentRelativePath)) {
        // The cache is read once the path's queued write or deletion has ended.
        std::weak_ptr<bool> alive = alive_;
        cacheController_->AfterPendingWork(contentRelativePath, [this, alive, model, id] {
            // The alive mark is tested first, since IsRegistered already reads the provider's map.
            if (alive.expired() || !IsRegistered(id)) return;
            if (auto archive = GetContent(model)) Complete(model, *archive);
            else RequestFromServer(model);
        });
        return;
    }
    // When a cached file fails to load, GetContent has queued its deletion, so the
    // RequestFromServer below waits for that to end before it downloads into the same place.
    if (auto archive = GetContent(model)) {
        Complete(model, *archive);
        return;
    }
    RequestFromServer(model);
}

void QVCSContentProvider::ForceUseLastAttemptRequestContent(const std::string&) {}

// The path is checked first so that a deletion can't reach outside the folder. The deletion itself
// is queued, and a cache request made right afterwards waits for it.
void QVCSContentProvider::InvalidateContent(const std::string& contentRelativePath) {
    if (!QVCSPaths::Resolve(folder_, contentRelativePath)) {
        Report(GameHandledExceptionReason::invalid_value, "QVCSContentProvider", "unsafe relative path");
        return;
    }
    cacheController_->Invalidate(contentRelativePath);
}

// Returns a loaded archive or nothing, never an empty pointer inside the optional. An entry that
// won't load is reported and removed, so it is not found again on the next request.
std::optional<QVCSArchive> QVCSContentProvider::GetContent(const ModelPtr& model) {
    const auto& path = model->ContentRelativePath;
    if (!cacheController_->IsCached(path)) return std::nullopt;
    const auto file = cacheController_->ContentPath(path);
    auto archive = qvr::QvrAssetArchive::LoadFromFile(file);
    if (!archive || !*archive) {
        Report(GameHandledExceptionReason::read_exception, file.string(), kLoadError);
        cacheController_->Invalidate(path);
        return std::nullopt;
    }
    return *archive;
}

// Makes one attempt with the CDN at CdnIndex; Fail moves the index on and calls back here. A
// missing or empty list fails without a retry, as there is no other CDN to turn to.
void QVCSContentProvider::RequestFromServer(const ModelPtr& model) {
    const auto& cdns = model->CdnCollection;
    if (!cdns || cdns->empty() || model->CdnIndex < 0 || static_cast<std::size_t>(model->CdnIndex) >= cdns->size()) {
        Fail(model, false);
        return;
    }
    const std::string cdn = (*cdns)[static_cast<std::size_t>(model->CdnIndex)];
    // A refused base costs only its own turn. With three CDNs and the second refused, the attempts
    // go to the first and the third.
    if (!QVCSPaths::IsAllowedCdnBase(cdn)) {
        Fail(model, true);
        return;
    }
    // Fixed for this attempt and captured by the callbacks, so they handle the result the way it
    // was downloaded even if a request joins meanwhile.
    const bool intoFile = model->AnyRequestUsesCache();
    const std::string& path = model->ContentRelativePath;
    if (intoFile && cacheController_->HasPendingWork(path)) {
        // The file download waits for the path's queued write or deletion.
        std::weak_ptr<bool> alive = alive_;
        // Starts the whole attempt again after the wait, so pending work is checked anew. CdnIndex
        // has not moved, and the same CDN is used.
        cacheController_->AfterPendingWork(path, [this, alive, model] {
            if (!alive.expired()) RequestFromServer(model);
        });
        return;
    }

    // Without an app controller both ids are empty strings, and the user agent begins with the
    // slash.
    network::QNetworkHeaders headers;
    const std::string qaid = appController_ ? appController_->Qaid() : std::string();
    headers["user-agent"] = qaid + "/" + engine::Application::Version();
    headers["x-zell-qaid"] = qaid;
    headers["x-zell-quid"] = appController_ ? appController_->Quid() : std::string();

    // Content is no API answer: in memory it has a resource's cap.
    network::DownloadHandlerFactory handler = network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(
        network::QNetworkDownloadHandlerProviders::ResourceMaxBytes);
    // ClearDamage may only run with no disk work of the path queued, which the wait above has
    // ensured.
    if (intoFile) {
        // The download goes straight into the file: damage in its place would stop it.
        cacheController_->ClearDamage(path);
        const auto file = cacheController_->ContentPath(path);
        std::error_code error;
        // The error_code overload keeps a file-system error from being thrown out of the request.
        std::filesystem::create_directories(file.parent_path(), error);
        handler = network::QNetworkDownloadHandlerProviders::FileHandlerProvider(file.string());
    }
    std::weak_ptr<bool> alive = alive_;
    // The queue's id is known only once Get returns; a refusal calls back inside it.
    auto requestId = std::make_shared<std::uint64_t>(0);
    // While the id is still 0 the callback is running inside Get, and nothing has been stored yet
    // that could be erased.
    auto forget = [this, requestId] {
        if (*requestId != 0) networkRequests_.erase(*requestId);
    };
    // The captured model keeps the requests alive during the transfer. The alive test has to
    // precede forget, which uses `this`.
    auto onSuccess = [this, alive, model, cdn, intoFile, forget](const network::QNetworkRequestSucceedResult& result) {
        if (alive.expired()) return;
        forget();
        if (intoFile) {
            OnFileDownloaded(model, cdn);
        } else {
            // Stays empty when there is no usable handler, and OnMemoryDownloaded treats empty
            // bytes as a failed attempt.
            std::vector<std::uint8_t> bytes;
            if (result.DownloadHandler && !result.DownloadHandler->IsDisposed())
                bytes = result.DownloadHandler->TakeData();
            OnMemoryDownloaded(model, bytes, cdn);
        }
    };
    auto onFailed = [this, alive, model, forget, intoFile](const network::QNetworkRequestFailedResult&) {
        if (alive.expired()) return;
        forget();
        // A transfer cut off midway leaves part of a file behind: it never stays in the cache.
        if (intoFile) cacheController_->Invalidate(model->ContentRelativePath);
        // Has to follow the Invalidate: the next file download then sees the pending deletion and
        // waits. The other way round, the deletion could hit the file of the new download.
        Fail(model, true);
    };
    // Base and path are joined without a separator, so the base must bring its own trailing slash.
    network::QNetworkRequestModel request(cdn + path, std::move(handler), model->Priority, std::move(headers),
                                          std::nullopt, model->TimeOutSeconds, std::move(onSuccess),
                                          std::move(onFailed), model->InternetCheck, true);
    if (!network_) {
        Fail(model, true);
        return;
    }
    const std::uint64_t id = network_->Get(std::move(request));
    if (id != 0) {
        *requestId = id;
        networkRequests_[id] = model;
    }
}

// An expected CRC of 0 switches the check off. Otherwise a CRC that could not be calculated counts
// as a mismatch and is sent as 0.
bool QVCSContentProvider::CrcMatches(const ModelPtr& model, std::uint32_t calculated, bool calculatedOk,
                                     const std::string& cdn) {
    if (model->Crc == 0) return true;
    if (calculatedOk && calculated == model->Crc) return true;
    QVCSAnalytics::SendCrcFail(model->ContentRelativePath, model->Crc, calculatedOk ? calculated : 0, cdn);
    return false;
}

void QVCSContentProvider::OnFileDownloaded(const ModelPtr& model, const std::string& cdn) {
    const std::string& path = model->ContentRelativePath;
    if (!cacheController_->FileExists(path, GameHandledExceptionReason::invalid_value)) {
        Fail(model, true);
        return;
    }
    std::uint32_t calculated = 0;
    bool calculatedOk = false;
    // The file is read for its CRC only when there is a value to compare it with.
    if (model->Crc != 0) {
        try {
            calculated = core::CrcCalculator::GetCrc(cacheController_->ContentPath(path));
            calculatedOk = true;
        } catch (const std::exception&) { calculatedOk = false; }
    }
    if (!CrcMatches(model, calculated, calculatedOk, cdn)) {
        cacheController_->Invalidate(path);
        Fail(model, true);
        return;
    }
    // Marked before the callbacks, so an OnCached that asks the cache finds the path in it.
    cacheController_->MarkCached(path);
    // Walks a copy, because OnCached may request the same path again, and that appends to the
    // model's Requests.
    for (const auto& request : std::vector<QVCSAccumulatedContentRequest>(model->Requests))
        if (request.OnCached) request.OnCached();
    // Asked after the callbacks, so a request with OnSuccess that joined during them still gets
    // its archive. When silent, the archive is not even loaded.
    if (model->IsSilent()) {
        UnregisterAll(model);
        return;
    }
    auto archive = qvr::QvrAssetArchive::LoadFromFile(cacheController_->ContentPath(path));
    if (!archive || !*archive) {
        Report(GameHandledExceptionReason::read_exception, path,
               archive ? std::string(kLoadError) : archive.error().message);
        // An empty archive makes Complete delete the file and try the next CDN.
        Complete(model, nullptr);
        return;
    }
    Complete(model, *archive);
}

void QVCSContentProvider::OnMemoryDownloaded(const ModelPtr& model, const std::vector<std::uint8_t>& bytes,
                                             const std::string& cdn) {
    if (bytes.empty()) {
        Fail(model, true);
        return;
    }
    const std::uint32_t calculated = model->Crc != 0 ? core::CrcCalculator::GetCrc(std::span(bytes)) : 0;
    if (!CrcMatches(model, calculated, true, cdn)) {
        Fail(model, true);
        return;
    }
    // The bytes are copied for the worker, as they are still needed for loading below. OnCached
    // runs once the write has been handed over, not once it is on disk.
    if (model->AnyRequestUsesCache()) {
        // A caller that allows the cache joined during the download.
        cacheController_->WriteInBackground(model->ContentRelativePath, bytes, model->Crc);
        for (const auto& request : std::vector<QVCSAccumulatedContentRequest>(model->Requests))
            if (request.OnCached) request.OnCached();
    }
    if (model->IsSilent()) {
        UnregisterAll(model);
        return;
    }
    auto archive = qvr::QvrAssetArchive::LoadFromBytes(bytes);
    // A load error and an empty pointer are treated alike: both reach Complete as an empty
    // archive.
    Complete(model, archive ? *archive : nullptr);
}

// Ends a model whose content was found or downloaded. An empty archive instead drops the cache
// entry and goes on to the next CDN.
void QVCSContentProvider::Complete(const ModelPtr& model, const QVCSArchive& archive) {
    if (!archive) {
        cacheController_->Invalidate(model->ContentRelativePath);
        Fail(model, true);
        return;
    }
    // Reached when the cache served requests that have no OnSuccess. Nobody takes over the loaded
    // archive, so it is unloaded here.
    if (model->IsSilent()) {
        UnregisterAll(model);
        archive->Unload(true);
        return;
    }
    for (const auto& request : std::vector<QVCSAccumulatedContentRequest>(model->Requests)) {
        _contentRequestsInProcess.erase(request.ContentRequestId);
        if (request.OnSuccess) request.OnSuccess(archive);
    }
}

void QVCSContentProvider::UnregisterAll(const ModelPtr& model) {
    for (const auto& request : model->Requests) _contentRequestsInProcess.erase(request.ContentRequestId);
}

// Tries the next CDN or gives up. With three CDNs, failures at index 0 and 1 move on to 1 and 2;
// at index 2 the test 3 < 3 is false and the requests fail. The index only grows, so the mutual
// calls with RequestFromServer come to an end.
void QVCSContentProvider::Fail(const ModelPtr& model, bool withRetry) {
    const auto& cdns = model->CdnCollection;
    if (withRetry && cdns && model->CdnIndex >= 0 && static_cast<std::size_t>(model->CdnIndex) + 1 < cdns->size()) {
        ++model->CdnIndex;
        RequestFromServer(model);
        return;
    }
    for (const auto& request : std::vector<QVCSAccumulatedContentRequest>(model->Requests)) {
        // An id already dropped is skipped, and each id is erased before its callback, so OnFailed
        // runs at most once per request.
        if (!IsRegistered(request.ContentRequestId)) continue;
        _contentRequestsInProcess.erase(request.ContentRequestId);
        if (request.OnFailed) request.OnFailed();
    }
}

}  // namespace qvcs
