#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "engine/core/Routine.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"

namespace qgas {
class ResourcesProvider;
}

namespace tournaments {

// Where tournament resources are downloaded and cached: the asset/config client in the app.
class ITournamentsResourcesSource : public virtual base::Object {
public:
    using Bytes = std::vector<std::uint8_t>;
    // The client's id rule; an id failing it is never asked for.
    virtual bool IsValidResourceId(const std::string& resourceId) = 0;
    // Exactly one of the callbacks runs, on the main thread.
    virtual void GetResourceAsBytesArray(const std::string& resourceId, std::function<void(const Bytes&)> onSuccess,
                                         std::function<void()> onFailed) = 0;
    virtual void InvalidateResource(const std::string& resourceId) = 0;
};

// The asset/config client as the tournaments' resource source.
std::shared_ptr<ITournamentsResourcesSource> MakeQgasResourcesSource(std::shared_ptr<qgas::ResourcesProvider> provider);
// The host's provider when it is the asset/config client or a source of its own, else a source
// whose every download fails at once.
std::shared_ptr<ITournamentsResourcesSource> MakeResourcesSource(const std::shared_ptr<base::Object>& provider);

// The list of fetched resource ids ("cached_resources") and the downloads themselves.
class TournamentsResourceManager {
public:
    using Bytes = ITournamentsResourcesSource::Bytes;

    // Ids fetched by another app version are invalidated here.
    TournamentsResourceManager(localdatastorage::LocalStorage& storage,
                               std::shared_ptr<ITournamentsResourcesSource> source, const std::string& appVersion);

    // An empty id, or one failing the client's rule, fails at once with no traffic.
    void DownloadResource(const std::string& resourceId, const std::string& tournamentName,
                          std::function<void(const Bytes&)> success, std::function<void(const std::string&)> fail);
    // Invalidates the cached file and forgets the id.
    void UnloadQgasResource(const std::string& resourceId);
    void InvalidateResource(const std::string& resourceId);
    void InvalidateResourcesFromOldVersion(const std::string& appVersion);
    void AddToCachedResource(const std::string& resourceId);
    void RemoveFromCachedResources(const std::string& resourceId);
    std::vector<std::string> CachedResources() const;

private:
    std::shared_ptr<CachedResourcesDataWrapper> dataWrapper_;
    std::shared_ptr<ITournamentsResourcesSource> source_;
};

// The current bundle and its id. The owner hears of bundles made and dropped current (the
// localization's extra texts, the window manager's screen settings).
class TournamentsBundleDataController {
public:
    std::shared_ptr<const TournamentsLoadedBundle> CurrentBundleData() const { return loadedBundleData_; }
    const std::string& ResourceId() const noexcept { return resourceId_; }
    void SetCurrentBundleData(const std::string& resourceId, std::shared_ptr<const TournamentsLoadedBundle> data);

    std::function<void(const TournamentsLoadedBundle&)> OnBundleAdded;
    std::function<void(const TournamentsLoadedBundle&)> OnBundleRemoved;

private:
    std::string resourceId_;
    std::shared_ptr<const TournamentsLoadedBundle> loadedBundleData_;
};

struct RawBundleData {
    std::string resourceId;
    std::vector<std::uint8_t> rawAssetArchiveData;
};

// Downloads a tournament's bundle, reads it on a worker and makes it current.
class TournamentsResourceLoader {
public:
    using TemplateCheck = std::function<bool(const std::string&)>;

    // `defaultBundleDataName` names the bundle of a tournament without its own; `requiredBannerType`
    // may be empty; `isTemplateAllowed` is the builder allow-list.
    TournamentsResourceLoader(std::shared_ptr<TournamentsResourceManager> manager, std::string defaultBundleDataName,
                              std::string requiredBannerType, TemplateCheck isTemplateAllowed);
    ~TournamentsResourceLoader();
    TournamentsResourceLoader(const TournamentsResourceLoader&) = delete;
    TournamentsResourceLoader& operator=(const TournamentsResourceLoader&) = delete;

    // Ignored while a download runs.
    void DownloadTournamentResources(const TournamentsResponseData& singleResponse,
                                     std::function<void(const std::string&)> onSuccess,
                                     std::function<void()> onFailed = {});
    // Nothing without downloaded bytes or while a load runs. `onFailed` runs when the bytes do
    // not make a valid bundle (they are then dropped and invalidated).
    void LoadBundleData(const std::string& eventName, std::function<void()> callback,
                        std::function<void()> onFailed = {});
    void ClearAllData();
    void UnloadQgasResource(const std::string& resourceId);

    // The banner's template name for that type, or none (each kind of miss reported once).
    std::optional<std::string> LoadBannerTemplate(const std::string& requiredType);

    TournamentsBundleDataController& BundleData() noexcept { return bundleData_; }
    bool IsDownloading() const noexcept { return !loadingQgasResourceId_.empty(); }
    bool IsLoading() const noexcept { return !loadingAssetResourceId_.empty(); }
    bool HasDownloadedData() const noexcept { return data_.has_value(); }
    // The id a response's tournament is downloaded under.
    std::string ResourceIdOf(const TournamentsResponseData& singleResponse) const;

private:
    engine::Routine LoadRoutine(RawBundleData data, std::string eventName, std::function<void()> callback,
                                std::function<void()> onFailed);
    void StopLoad();

    std::shared_ptr<TournamentsResourceManager> qgasResourceLoader_;
    std::string defaultBundleDataName_;
    std::string requiredBannerType_;
    TemplateCheck isTemplateAllowed_;
    TournamentsBundleDataController bundleData_;
    std::string loadingQgasResourceId_;
    std::string loadingAssetResourceId_;
    std::optional<RawBundleData> data_;
    engine::RoutineHandle loadRoutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool bannerIsNullExceptionSent_ = false;
    bool bannerTypeIsNotFoundExceptionSent_ = false;
};

}  // namespace tournaments
