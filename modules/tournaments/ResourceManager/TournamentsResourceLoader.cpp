/*
 * Carries a tournament's resource id from the server response to a checked bundle that is made
 * current. The work has two stages that the owner chains: DownloadTournamentResources leaves raw
 * bytes in data_, then LoadBundleData reads them on a worker, checks them and hands the result to
 * bundleData_. Each stage keeps the id it works on in a string that is both its busy flag and its
 * ticket: a callback or routine that finds another value there knows its work is no longer wanted.
 * Beneath them the manager persists the list of fetched ids, so that a change of app version can
 * invalidate them.
 */
#include "modules/tournaments/ResourceManager/TournamentsResourceLoader.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "base/Task.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/qgas/ResourcesProvider.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"

namespace tournaments {

namespace {

class QgasResourcesSource final : public ITournamentsResourcesSource {
public:
    explicit QgasResourcesSource(std::shared_ptr<qgas::ResourcesProvider> provider) : provider_(std::move(provider)) {}
    bool IsValidResourceId(const std::string& resourceId) override {
        // A provider without a cache accepts no id, so DownloadResource fails at once instead of
        // asking it.
        return provider_->Cache() && provider_->Cache()->ValidateResourceId(resourceId);
    }
    void GetResourceAsBytesArray(const std::string& resourceId, std::function<void(const Bytes&)> onSuccess,
                                 std::function<void()> onFailed) override {
        provider_->GetResourceAsBytesArray(resourceId, std::move(onSuccess), std::move(onFailed), 0);
    }
    void InvalidateResource(const std::string& resourceId) override { provider_->InvalidateResource(resourceId); }

private:
    std::shared_ptr<qgas::ResourcesProvider> provider_;
};

class UnavailableResourcesSource final : public ITournamentsResourcesSource {
public:
    // Rejecting each id makes DownloadResource take its failure path before it requests any bytes;
    // the failing download below serves callers that skip this check.
    bool IsValidResourceId(const std::string&) override { return false; }
    void GetResourceAsBytesArray(const std::string&, std::function<void(const Bytes&)>,
                                 std::function<void()> onFailed) override {
        if (onFailed) onFailed();
    }
    void InvalidateResource(const std::string&) override {}
};

}  // namespace

// The casts go from the concrete client to the general interface. A null provider fails both casts
// and ends at the unavailable source, so the result is never null and callers need no check of
// their own.
std::shared_ptr<ITournamentsResourcesSource> MakeResourcesSource(const std::shared_ptr<base::Object>& provider) {
    if (auto qgas = std::dynamic_pointer_cast<qgas::ResourcesProvider>(provider)) return MakeQgasResourcesSource(qgas);
    if (auto source = std::dynamic_pointer_cast<ITournamentsResourcesSource>(provider)) return source;
    return std::make_shared<UnavailableResourcesSource>();
}

std::shared_ptr<ITournamentsResourcesSource> MakeQgasResourcesSource(
    std::shared_ptr<qgas::ResourcesProvider> provider) {
    if (!provider) throw base::ArgumentNullException("provider");
    return std::make_shared<QgasResourcesSource>(std::move(provider));
}

// ---- resource manager ----

TournamentsResourceManager::TournamentsResourceManager(localdatastorage::LocalStorage& storage,
                                                       std::shared_ptr<ITournamentsResourcesSource> source,
                                                       const std::string& appVersion)
    : dataWrapper_(CachedResourcesDataWrapper::Create(storage)), source_(std::move(source)) {
    // Checked before the version sweep below, which already calls the source.
    if (!source_) throw base::ArgumentNullException("source");
    InvalidateResourcesFromOldVersion(appVersion);
}

// Runs from the constructor. With a stored version equal to appVersion nothing is touched;
// otherwise each listed id is invalidated at the source, and the list restarts empty under the new
// version. The ids must be walked before the list is replaced, since it is the record of what to
// invalidate.
void TournamentsResourceManager::InvalidateResourcesFromOldVersion(const std::string& appVersion) {
    CachedResourcesData& data = dataWrapper_->Data();
    if (TextOf(data.CachedAppVersion) == appVersion) return;
    for (const std::string& id : ItemsOf(data.CachedResources)) source_->InvalidateResource(id);
    data.CachedResources.emplace();
    data.CachedAppVersion = appVersion;
    (void)dataWrapper_->WriteAsync();
}

void TournamentsResourceManager::DownloadResource(const std::string& resourceId, const std::string& tournamentName,
                                                  std::function<void(const Bytes&)> success,
                                                  std::function<void(const std::string&)> fail) {
    // This failure path runs inside the call, so `fail` may be invoked before DownloadResource
    // returns. Callers must have their own state set up beforehand.
    if (resourceId.empty() || !source_->IsValidResourceId(resourceId)) {
        TournamentsAnalytics::DownLoadError(tournamentName, "");
        if (fail) fail(resourceId);
        return;
    }
    source_->GetResourceAsBytesArray(
        resourceId,
        [this, resourceId, success](const Bytes& bytes) {
            // The id is recorded before `success` runs because that callback may reject the bytes
            // and call UnloadQgasResource. In the opposite order the id would be put back on the
            // list after it had been removed.
            AddToCachedResource(resourceId);
            if (success) success(bytes);
        },
        [resourceId, tournamentName, fail] {
            TournamentsAnalytics::DownLoadError(tournamentName, "");
            if (fail) fail(resourceId);
        });
}

// Both halves are needed: the first drops the source's cached file, the second takes the id off
// the persisted list. An empty id skips the source.
void TournamentsResourceManager::UnloadQgasResource(const std::string& resourceId) {
    InvalidateResource(resourceId);
    RemoveFromCachedResources(resourceId);
}

void TournamentsResourceManager::InvalidateResource(const std::string& resourceId) {
    if (!resourceId.empty()) source_->InvalidateResource(resourceId);
}

void TournamentsResourceManager::AddToCachedResource(const std::string& resourceId) {
    dataWrapper_->Add(resourceId);
    (void)dataWrapper_->WriteAsync();
}

void TournamentsResourceManager::RemoveFromCachedResources(const std::string& resourceId) {
    dataWrapper_->Remove(resourceId);
    (void)dataWrapper_->WriteAsync();
}

std::vector<std::string> TournamentsResourceManager::CachedResources() const {
    const auto& list = ItemsOf(dataWrapper_->Data().CachedResources);
    return {list.begin(), list.end()};
}

// ---- current bundle ----

void TournamentsBundleDataController::SetCurrentBundleData(const std::string& resourceId,
                                                           std::shared_ptr<const TournamentsLoadedBundle> data) {
    // Listeners hear of the old bundle while it is still held, then of the new one once it is
    // current, so CurrentBundleData() agrees with the event in both handlers. Passing null only
    // removes: the id is emptied whatever was passed, and OnBundleAdded does not run.
    if (loadedBundleData_ && OnBundleRemoved) OnBundleRemoved(*loadedBundleData_);
    loadedBundleData_ = std::move(data);
    resourceId_ = loadedBundleData_ ? resourceId : std::string();
    if (loadedBundleData_ && OnBundleAdded) OnBundleAdded(*loadedBundleData_);
}

// ---- loader ----

TournamentsResourceLoader::TournamentsResourceLoader(std::shared_ptr<TournamentsResourceManager> manager,
                                                     std::string defaultBundleDataName, std::string requiredBannerType,
                                                     TemplateCheck isTemplateAllowed)
    : qgasResourceLoader_(std::move(manager)),
      defaultBundleDataName_(std::move(defaultBundleDataName)),
      requiredBannerType_(std::move(requiredBannerType)),
      isTemplateAllowed_(std::move(isTemplateAllowed)) {
    if (!qgasResourceLoader_) throw base::ArgumentNullException("manager");
}

// Download callbacks hold only a weak reference to alive_, which expires together with this object
// and turns them into no-ops. The load routine works on `this` directly, so it has to be stopped
// here.
TournamentsResourceLoader::~TournamentsResourceLoader() {
    *alive_ = false;
    StopLoad();
}

// Falls back to the default bundle name when the response has no actual tournament, no info, or an
// empty Qgas.
std::string TournamentsResourceLoader::ResourceIdOf(const TournamentsResponseData& singleResponse) const {
    const TournamentsResponseTournamentData* actual = singleResponse.GetActualTournamentResponse();
    const TournamentsResponseTournamentInfoData* info = actual ? actual->Info() : nullptr;
    const std::string& qgas = info ? TextOf(info->Qgas) : TextOf(std::nullopt);
    return qgas.empty() ? defaultBundleDataName_ : qgas;
}

void TournamentsResourceLoader::DownloadTournamentResources(const TournamentsResponseData& singleResponse,
                                                            std::function<void(const std::string&)> onSuccess,
                                                            std::function<void()> onFailed) {
    if (!loadingQgasResourceId_.empty()) return;
    const TournamentsResponseTournamentData* actual = singleResponse.GetActualTournamentResponse();
    const TournamentsResponseTournamentInfoData* info = actual ? actual->Info() : nullptr;
    const std::string name = info ? TextOf(info->Name) : std::string();
    const std::string id = ResourceIdOf(singleResponse);
    // Set before the request because an invalid id fails inside DownloadResource. The failure
    // callback compares against this value and would otherwise ignore its own failure, leaving
    // onFailed uncalled.
    loadingQgasResourceId_ = id;
    std::weak_ptr<bool> alive = alive_;
    qgasResourceLoader_->DownloadResource(
        id, name,
        [this, alive, id, name, onSuccess, onFailed](const ITournamentsResourcesSource::Bytes& bytes) {
            if (alive.expired()) return;
            // ClearAllData empties the ticket, and a later request may replace it. Bytes for A
            // that arrive while B is being loaded are therefore not wanted, and must leave B's
            // ticket alone.
            const bool wanted = loadingQgasResourceId_ == id;
            // Released before the callbacks run, so that a handler can start another download
            // straight away.
            if (wanted) loadingQgasResourceId_.clear();
            // A download that succeeds with no bytes counts as bad content: it is reported and
            // uncached even if nobody waits for it any more, but onFailed runs only for the
            // request still wanted.
            if (bytes.empty()) {
                TournamentsAnalytics::ContentError(name);
                UnloadQgasResource(id);
                if (wanted && onFailed) onFailed();
                return;
            }
            if (!wanted) {
                // The manager has just listed this id, so unwanted bytes are also taken out of the
                // cache and off the list.
                UnloadQgasResource(id);
                return;
            }
            // Stored before onSuccess, which lets that handler call LoadBundleData directly.
            data_ = RawBundleData{id, bytes};
            if (onSuccess) onSuccess(id);
        },
        [this, alive, id, onFailed](const std::string&) {
            if (alive.expired()) return;
            // The failure of a superseded download is dropped silently, so it neither clears the
            // newer ticket nor runs an outdated handler.
            if (loadingQgasResourceId_ != id) return;
            loadingQgasResourceId_.clear();
            if (onFailed) onFailed();
        });
}

void TournamentsResourceLoader::LoadBundleData(const std::string& eventName, std::function<void()> callback,
                                               std::function<void()> onFailed) {
    // A refused call runs neither callback. Callers can consult HasDownloadedData() and
    // IsLoading() first.
    if (!data_ || data_->rawAssetArchiveData.empty() || data_->resourceId.empty() || !loadingAssetResourceId_.empty())
        return;
    loadingAssetResourceId_ = data_->resourceId;
    core::RoutineManager* host = core::RoutineManager::Instance();
    if (!host) {
        // Without a routine host the ticket is given back and data_ is kept, so a later call can
        // try again.
        loadingAssetResourceId_.clear();
        return;
    }
    // The routine receives its own copy of the raw data. data_ stays filled until the routine ends
    // or ClearAllData runs.
    loadRoutine_ = host->StartCor(LoadRoutine(*data_, eventName, std::move(callback), std::move(onFailed)));
}

engine::Routine TournamentsResourceLoader::LoadRoutine(RawBundleData data, std::string eventName,
                                                       std::function<void()> callback, std::function<void()> onFailed) {
    // The archive is read and checked on a worker: a bundle is megabytes of entries.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(data.rawAssetArchiveData));
    // The worker shares ownership of the bytes. If the routine is stopped midway its frame goes
    // away, but the read can still finish on valid memory.
    auto read = base::Task<base::Result<TournamentsLoadedBundle>>::Run(
        [bytes] { return TournamentsBundleReader::Read(*bytes); });
    // At least one frame always passes, so the callbacks never run inside LoadBundleData itself,
    // however fast the worker is.
    do {
        co_await engine::NextFrame();
    } while (!read.IsCompleted());

    const bool wanted = loadingAssetResourceId_ == data.resourceId;
    if (!wanted) co_return;  // cleared meanwhile: the clear has dropped everything
    loadingAssetResourceId_.clear();

    std::optional<TournamentsLoadedBundle> bundle;
    // A task that threw and a reader that returned an error both leave `bundle` empty, and so join
    // the same invalid path as a bundle that fails its checks.
    if (read.IsCompletedSuccessfully()) {
        base::Result<TournamentsLoadedBundle> result = read.Result();
        if (result) bundle = std::move(*result);
    }
    bool valid = bundle && bundle->Data.IsValid(requiredBannerType_);
    // Each template name must pass the allow-list. Without an allow-list no name can be vouched
    // for, so only a bundle that names no templates is accepted. This runs here, after the worker
    // is done, because the reader does not check the names.
    if (valid && isTemplateAllowed_) {
        for (const std::string& name : bundle->Data.TemplateNames())
            if (!isTemplateAllowed_(name)) valid = false;
    } else if (valid) {
        valid = bundle->Data.TemplateNames().empty();
    }
    if (!valid) {
        TournamentsAnalytics::ContentError(eventName);
        // A bundle that was read but then refused still holds an open archive, which is released
        // here because it will never become current.
        if (bundle && bundle->Archive) bundle->Archive->Unload(true);
        // Uncaching the bytes keeps a broken bundle from being served again by the next download.
        UnloadQgasResource(data.resourceId);
        data_.reset();
        if (onFailed) onFailed();
        co_return;
    }
    // The raw bytes are dropped once the bundle is built, so another LoadBundleData needs a new
    // download first.
    data_.reset();
    bundleData_.SetCurrentBundleData(data.resourceId,
                                     std::make_shared<const TournamentsLoadedBundle>(std::move(*bundle)));
    if (callback) callback();
}

void TournamentsResourceLoader::StopLoad() {
    if (loadRoutine_.IsRunning())
        if (core::RoutineManager* host = core::RoutineManager::Instance()) host->StopCor(loadRoutine_);
    // The handle is reset even when nothing was running, so that it does not refer to a finished
    // routine.
    loadRoutine_ = {};
}

void TournamentsResourceLoader::ClearAllData() {
    // Both tickets are emptied first, so a handler run by the steps below already sees the loader
    // as idle, and a late download result is treated as unwanted.
    loadingQgasResourceId_.clear();
    loadingAssetResourceId_.clear();
    // The local pointer keeps the bundle alive while OnBundleRemoved runs. The archive is unloaded
    // only afterwards, so listeners can still let go of its sprites and texts.
    if (auto current = bundleData_.CurrentBundleData()) {
        bundleData_.SetCurrentBundleData({}, nullptr);
        if (current->Archive) current->Archive->Unload(true);
    }
    data_.reset();
    StopLoad();
}

void TournamentsResourceLoader::UnloadQgasResource(const std::string& resourceId) {
    qgasResourceLoader_->UnloadQgasResource(resourceId);
}

// The first banner that is present, passes its own Check and has the required type wins; null and
// invalid entries are skipped. With entries null, type A and type B, a request for B returns the
// third entry's BannerPath.
std::optional<std::string> TournamentsResourceLoader::LoadBannerTemplate(const std::string& requiredType) {
    const auto current = bundleData_.CurrentBundleData();
    const auto* banners = current && current->Data.Banners ? &*current->Data.Banners : nullptr;
    std::string message;
    if (!banners || banners->empty()) {
        message =
            "TryGetBannerPath - banners list in bundle data is null or empty. Required banner type " + requiredType;
    } else {
        for (const auto& banner : *banners)
            if (banner && banner->Check().empty() && banner->BannerType == requiredType) return banner->BannerPath;
        message = "TryGetBannerPath - can't find banner settings in bundle data. Required banner type " + requiredType;
    }
    if (!bannerIsNullExceptionSent_) {
        bannerIsNullExceptionSent_ = true;
        TournamentsAnalytics::GameHandledException("TournamentsUiController",
                                                   TournamentsAnalytics::ExceptionReason::no_data,
                                                   "TournamentsBannerView", message);
    }
    return std::nullopt;
}

}  // namespace tournaments
