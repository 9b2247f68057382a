#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Routine.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Backend/AwardsBackendController.hpp"
#include "modules/awards/Backend/AwardsServerSettings.hpp"
#include "modules/awards/Catalog/AwardsMetaManager.hpp"
#include "modules/awards/Data/AwardsDataManager.hpp"
#include "modules/awards/Images/AwardImageTypes.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/Migration/AwardsMigrator.hpp"
#include "modules/awards/UI/Rows/IAwardSpriteProvider.hpp"
#include "modules/core/Utils/QTime.hpp"

namespace qvcs {
class QVCSContentProvider;
}
namespace qvr {
class QvrAssetArchive;
}
namespace uielements {
class ToastControllerSettings;
}
namespace engine {
class Label;
}

namespace awards {

// The module's entry point: the player's award records, the claim rules, the sync with the
// user-profile server and the unseen counts. One per process; main thread only.
class AwardsManager : public virtual base::Object {
public:
    AwardsManager();
    ~AwardsManager() override;
    AwardsManager(const AwardsManager&) = delete;
    AwardsManager& operator=(const AwardsManager&) = delete;

    // The manager constructed last; null once it is gone.
    static AwardsManager* Instance();

    void Init(AwardsManagerSetup setup, AwardsManagerSettings settings);

    // ---- claims and progress ----
    void ClaimAward(const ClaimAwardModel& model);
    bool ClaimAwards(const std::vector<ClaimAwardModel>& models, bool saveAwardsData);
    void SetChallengeAwardsValues(const std::vector<ChallengeAwardValueModel>& values);
    void SetChallengeAwardValues(const ChallengeAwardValueModel& value);
    void UpdateAwardsCatalog();

    // ---- tabs, options and unseen awards ----
    ActiveOptions GetOptions() const;
    void SetOptions(ActiveOptions options);
    std::vector<AwardsTabType> GetAllTabs() const;
    // In the order of `GetAllTabs`.
    std::vector<std::pair<AwardsTabType, int>> GetAllTabsWithCount() const;
    std::vector<std::pair<AwardsTabType, int>> GetAllTabsWithCount(std::vector<AwardsTabType>& tabs) const;
    // Pointers into the record: valid until the next claim.
    std::vector<const AbstractAwardModel*> GetAwards(AwardsTabType tab) const;
    std::vector<const AwardChallengeModel*> GetChallengesAwards() const;
    std::vector<const AwardEventModel*> GetEventsAwards() const;
    int GetUnwatchedCountByTab(AwardsTabType tab) const;
    int GetTotalUnwatched() const;
    void CheckUnwatched(bool disableNotify = false);
    void SetTabWatched(AwardsTabType tab);

    // ---- export, import and upkeep ----
    std::optional<std::vector<std::uint8_t>> GetSyncData();
    bool SetSyncData(std::span<const std::uint8_t> bytes);
    void MigrateSyncEventAwardsData(const std::map<std::string, std::int64_t>& awards);
    void MigrateSyncEventAwardsData(const std::vector<AwardEvent>& awards);
    void Clear();
    void RemoveAwards(const std::function<void()>& onDone);
    static std::optional<std::vector<AwardEvent>> GetLegacyAwards(const std::shared_ptr<core::IDataProvider>& store);
    static void SetLegacyAwards(const std::shared_ptr<core::IDataProvider>& store,
                                const std::optional<std::vector<AwardEvent>>& awards);

    // ---- award images: one load and one sprite per image, shared with a use count ----
    using SpriteCallback = std::function<void(const SpritePtr&)>;
    // Which award an image of `GetAwardSpriteAsync` is for.
    struct AwardKey {
        AwardType Type = AwardType::None;
        std::uint32_t AwardId = 0;
    };
    using AwardSpriteCallback = std::function<void(const AwardKey&, const SpritePtr&)>;

    void ProvideSprite(std::uint32_t awardId, AwardResourceType resourceType, SpriteCallback callback,
                       std::function<void()> onFailed);
    void ProvideSprite(std::uint32_t awardId, std::string_view resourceType, std::size_t crcIndex,
                       SpriteCallback callback, std::function<void()> onFailed, bool isForceSingleRequest);
    // The sprite is null on failure, after `AwardLoadFail` was raised.
    void GetAwardSpriteAsync(const AbstractAwardModel& award, AwardResourceType resourceType,
                             AwardSpriteCallback callback, bool isForceSingleRequest = true);
    void GetAwardSpriteAsync(const AbstractAwardModel& award, std::string_view resourceType, std::size_t crcIndex,
                             AwardSpriteCallback callback, bool isForceSingleRequest = true);
    void CacheSprite(std::uint32_t awardId, AwardResourceType resourceType);
    void CacheSprite(std::uint32_t awardId, std::string_view resourceType, std::size_t crcIndex);
    void ReleaseSprite(const SpritePtr& sprite);
    static std::string GetContentRelativePath(const AwardsCatalogResponseAwardModel& entry,
                                              std::string_view resourceType);
    // 0 when the sprite is not loaded.
    int SpriteUseCount(const SpritePtr& sprite) const;
    // The award cells' thumbnails from these caches.
    std::shared_ptr<IAwardSpriteProvider> SpriteProvider();

    // ---- queries ----
    bool HasCollectedDailyChallengesAwards() const;
    bool HasCollectedEventAwards() const;
    // Won trophies by the local-clock year they were won in, newest year first, each newest first.
    std::vector<std::pair<std::int32_t, std::vector<const AwardEventModel*>>> GetCollectedEventAwardsByYears() const;
    // -1 when the catalog meta, the parameter or a whole number is missing.
    std::int32_t GetMonthParam(std::uint32_t awardId) const;
    std::int32_t GetYearParam(std::uint32_t awardId) const;
    int GetAwardsCountByType(AwardBackendType type) const;
    int GetAwardsCountByType(std::string_view type) const;
    bool IsCatalogDownloaded() const;
    void ShowChallengesAwardsRetry();
    bool IsArabic() const;

    // ---- texts, in the current language; a missing key gives the empty text ----
    std::string GetLocalization(AmLocalizationKeys key) const;
    std::string ArabicFix(const std::string& text) const;
    std::string GetLocalizedTab(AwardsTabType tab) const;
    std::string GetMonthLocalized(int month, bool fullname, bool withFix) const;
    std::string GetYearLocalized(const std::string& year) const;
    std::string GetNewDateLocalized(const std::string& day, const std::string& month, const std::string& year) const;
    std::string GetCollectedDateTextLocalized(std::uint64_t unixSeconds) const;
    std::string GetProgressTextLocalized(std::int32_t current, std::int32_t required) const;
    std::string GetProgressTextLocalized(const AwardChallengeModel& award) const;
    std::string GetAwardLocalized(const AbstractAwardModel& award) const;
    std::string GetDcCompleted() const;
    std::string LocalizeSectionHeader(const std::string& key) const;
    std::string GetLocalizedRetryTitle(bool isOffline) const;
    std::string GetLocalizedRetryDescription(bool isOffline) const;
    void ConfigureToastTexts(uielements::ToastControllerSettings& toastSettings, ToastType& toastType) const;
    float FixMultilineTextExtended(engine::Label& label, float width) const;

    // ---- state and parts ----
    bool DataActualized() const { return dataActualized_; }
    bool IsInitialized() const { return isInitialized_; }
    const AwardsManagerSettings& Settings() const { return _settings; }
    // The app's texts when they are bound after `Init` (the app's asset contexts start after its
    // services); texts already given are kept.
    void SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts);
    const std::shared_ptr<localization::LocalizationControllerBase>& Localization() const {
        return _setup.LocalizationController;
    }
    const std::shared_ptr<IAwardsAdapterSounds>& Sounds() const { return _setup.AwardsAdapterSounds; }
    const std::shared_ptr<IAwardsAdapterChallenges>& AdapterChallenges() const { return _setup.AdapterChallenges; }
    const std::shared_ptr<wrappers::IZellAppController>& AppController() const { return _setup.ZellAppController; }
    bool ShowProgressOnZero() const { return _settings.ShowProgressOnZero; }

    const std::shared_ptr<qvcs::QVCSContentProvider>& QvcsContentProvider() const { return qvcsContentProvider_; }
    const std::shared_ptr<AwardsDataManager>& DataManager() const { return dataManager_; }
    const std::shared_ptr<AwardsBackendController>& AwardsBackend() const { return awardsBackend_; }
    const std::shared_ptr<AwardsMetaManager>& MetaManager() const { return awardsMetaManager_; }
    const std::shared_ptr<awards::UserAwardsManager>& UserAwardsManager() const { return userAwardsManager_; }
    const std::shared_ptr<AwardsMigrator>& Migrator() const { return migrator_; }

    base::Event<> OnDataActualized;
    base::Event<> OnInitialized;
    base::Event<> OnShowChallengesAwardsRetry;
    base::Event<bool> OnCatalogUpdated;
    base::Event<AwardType, std::uint32_t> AwardLoadFail;
    base::Event<> AwardsCountChanged;
    base::Event<> UnwatchedCountChanged;

protected:
    virtual void OnAwardsCountChanged();

private:
    enum class Change { None, Added, Replaced };

    void HandleMigrationCompleted(bool anyAwardMigrated);
    void DataActualizedConfirmed(bool anyAwardMigrated);
    engine::Routine SyncAwards();
    void OnUserAwardsReceived(std::optional<std::vector<UserAwardsResponseAwardModel>> list);
    void SyncLocalAwardsToRemote(const std::vector<std::uint32_t>& ids);
    void OnSuccessPostUserClaimedAwards(const std::vector<UserClaimedAwardModel>& confirmed);
    AwardsBackendController::ClaimedSuccess ConfirmationHandler();
    // Returns the award it added or whose parameters it replaced; null when nothing changed.
    AbstractAwardModel* ClaimAwardInternal(std::uint32_t awardId, AwardType awardType, bool isSyncRequired,
                                           std::uint64_t timestamp, bool isWatched,
                                           const std::optional<AdditionalParamsMap>& additionalParams);
    bool SetChallengeAwardValuesInternal(AwardChallengeModel* cup, std::int32_t currentValue,
                                         std::int32_t requiredValue, bool disableWatchedFlag);
    AwardChallengeModel* FindChallenge(std::uint32_t id);
    AwardEventModel* FindEvent(std::uint32_t id);
    AbstractAwardModel* FindAny(std::uint32_t id);
    template <class T>
    std::vector<const T*> HighestWeightFilter(const serializer::List<T>& list) const;
    void AfterLegacyAdded(bool added);
    void Save();
    // The text of a key; empty without a localization controller or text.
    std::string Text(const std::string& key) const;
    void LoadSpriteFromAssetArchive(const std::string& path, std::uint32_t crc, std::shared_ptr<SpriteRequest> request,
                                    bool isForceSingleRequest);
    void OnArchiveDelivered(const std::string& path, const std::shared_ptr<SpriteRequest>& request,
                            const std::shared_ptr<qvr::QvrAssetArchive>& archive);
    void FailRequest(const std::string& path, const std::shared_ptr<SpriteRequest>& request);
    void RetryPreload(const SpriteRequest::PreloadOrigin& preload);
    void OnCatalogUpdateFinished(bool success);
    bool IsRegistered(const std::string& path, const std::shared_ptr<SpriteRequest>& request) const;

    struct SpriteUsage {
        SpritePtr Sprite;
        std::int32_t Count = 0;
    };
    std::map<std::string, std::weak_ptr<engine::Sprite>> _loadedSprites;
    std::map<const engine::Sprite*, SpriteUsage> _loadedSpritesUsages;
    std::map<std::string, std::shared_ptr<SpriteRequest>> _loadingSprites;
    // Preloads the catalog could not serve, by award id and path part, with their CRC index: the
    // catalog had no entry for the award yet, or the download failed (the CDNs of a catalog kept
    // from an earlier start may be gone). Each runs again after the catalog's next update.
    std::map<std::pair<std::uint32_t, std::string>, std::size_t> _preloadsAfterCatalog;
    // The catalog's successful updates so far.
    std::uint64_t catalogUpdates_ = 0;

    AwardsManagerSetup _setup;
    AwardsManagerSettings _settings;
    std::shared_ptr<IAwardsLanguage> language_;
    std::shared_ptr<qvcs::QVCSContentProvider> qvcsContentProvider_;
    std::shared_ptr<AwardsDataManager> dataManager_;
    std::shared_ptr<AwardsBackendController> awardsBackend_;
    std::shared_ptr<AwardsMetaManager> awardsMetaManager_;
    std::shared_ptr<awards::UserAwardsManager> userAwardsManager_;
    std::shared_ptr<AwardsMigrator> migrator_;
    bool dataActualized_ = false;
    bool isInitialized_ = false;
    bool rerunMigrationAfterCompletion_ = false;
    base::ScopedConnection catalogConnection_;
    base::ScopedConnection migrationConnection_;
    base::ScopedConnection rerunConnection_;
    engine::RoutineHandle syncRoutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace awards
