#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeAdapters.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"

namespace core {
class IJsonProvider;
}
namespace localization {
class ILocalizationController;
}
namespace network {
class QNetwork;
}
namespace soundengine {
class ISoundEngineSettings;
}
namespace wrappers {
class IZellAppController;
class IZellAbController;
}  // namespace wrappers

namespace dailychallenge {

class DailyChallengeDataController;
class DailyChallengeCalendarDataController;
class DailyChallengeCacheManager;
class DailyChallengeResourcesProvider;
class DailyChallengeResourceManager;
class DailyChallengeBackendApi;
class DailyChallengeAwardsManager;
class DailyChallengeCupsProvider;
class DailyChallengeSoundController;
class DailyChallengeNotificationController;
class DailyChallengeSyncController;
class DailyChallengeController;

// What the host hands the module; every reference is kept as given.
struct DailyChallengeInitializationData {
    std::function<void()> InitializedCallback;
    std::string TabBarTemplate;
    std::shared_ptr<IDailyChallengeAppStateSender> AppStateSender;
    std::shared_ptr<IDailyChallengeAdapterUi> AdapterUi;
    std::shared_ptr<localization::ILocalizationController> LocalizationController;
    std::shared_ptr<base::Object> FontsController;
    std::shared_ptr<IDailyChallengeNotificationAdapter> NotificationAdapter;
    std::shared_ptr<core::IJsonProvider> JsonProvider;
    std::shared_ptr<wrappers::IZellAppController> ZellAppController;
    std::shared_ptr<wrappers::IZellAbController> ZellAbController;
    std::shared_ptr<IDailyChallengeLevelPreviewProvider> LevelPreviewProvider;
    std::shared_ptr<const DailyChallengeSettings> Settings;
    std::shared_ptr<const soundengine::ISoundEngineSettings> SoundSettings;
    std::shared_ptr<base::Object> AwardsManager;
    std::shared_ptr<network::QNetwork> Network;
    bool EnabledAutorotation = false;
    // The packs shipped with the app; none: every pack comes from the CDN.
    std::optional<DailyChallengeLocalContentSettings> LocalContent;
};

// Opens the calendar. The calendar window is not part of the app yet, so nothing opens.
class DailyChallengeUiController {
public:
    DailyChallengeUiController(DailyChallengeController& controller, DailyChallengeCalendarDataController& calendar)
        : controller_(&controller), calendar_(&calendar) {}

    // Null while the module is not initialized, and while no calendar window exists.
    base::Object* OpenCalendar(ShowCalendarPlacement placement, std::optional<std::array<engine::Vector3, 4>> corners,
                               std::optional<core::DateTime> openMonth, bool resetSelectedMonth, bool autoClickPlay);
    ShowCalendarPlacement ActualPlacement() const noexcept { return actualPlacement_; }
    void MarkInitialized() { initialized_ = true; }

private:
    DailyChallengeController* controller_;
    DailyChallengeCalendarDataController* calendar_;
    ShowCalendarPlacement actualPlacement_ = ShowCalendarPlacement::banner;
    bool initialized_ = false;
};

// The module's root, a component of the kept scene object "DailyChallengeController": builds and
// wires every service, forwards the game's level events to the progress store and watches the
// local date once per frame.
class DailyChallengeController : public engine::Component {
public:
    base::Event<> OnDateChanged;
    base::Event<> OnContentUpdated;

    DailyChallengeController();
    ~DailyChallengeController() override;

    // Runs to its end synchronously. A second call fails at its first binding.
    void Initialize(DailyChallengeInitializationData initializationData);
    // Texts that arrive after the start; screens made from then on read them.
    void SetLocalizationController(std::shared_ptr<localization::ILocalizationController> texts);
    bool IsInitialized() const noexcept { return isInitialized_; }

    DailyChallengeDataController* DataController() const noexcept { return dataController_.get(); }
    DailyChallengeCalendarDataController* CalendarDataController() const noexcept { return calendar_.get(); }
    DailyChallengeResourceManager* ResourceManager() const noexcept { return resourceManager_.get(); }
    DailyChallengeCacheManager* CacheManager() const noexcept { return cacheManager_.get(); }
    DailyChallengeResourcesProvider* ResourcesProvider() const noexcept { return resourcesProvider_.get(); }
    DailyChallengeUiController* Ui() const noexcept { return ui_.get(); }
    DailyChallengeSyncController* Sync() const noexcept { return sync_.get(); }
    DailyChallengeBackendApi* BackendApi() const noexcept { return backendApi_.get(); }
    DailyChallengeNotificationController* NotificationController() const noexcept { return notifications_.get(); }
    const DailyChallengeInitializationData& InitializationData() const noexcept { return data_; }
    IDailyChallengeAppStateSender* AppStateSender() const noexcept { return data_.AppStateSender.get(); }
    IDailyChallengeAdapterUi* AdapterUi() const noexcept { return data_.AdapterUi.get(); }
    bool UseCustomImageForDays() const noexcept { return data_.Settings && data_.Settings->UseCustomImagesForDays; }

    core::DateTime LastRequestedLevelDate;

    float GetProgressForDay(const core::DateTime& date);
    int GetCompletedDaysForMonth(const core::DateTime& date);
    std::vector<core::DateTime> GetCompletedMonthsDates();
    // Month (as ticks of its first day) to its completed days.
    std::map<std::int64_t, int> GetAllAvailableMonthsDates();
    bool IsAvailableDaysInCurrentMonth();
    int GetAvailableDays();
    LoadingState GetPackLoadingState();
    void RestartLevelFromLoseScreen();
    void DisableAutorotation();
    void EnableAutorotation();
    void ForceUpdateContentForMonth(const core::DateTime& date);
    base::Object* OpenCalendar(ShowCalendarPlacement placement, std::optional<std::array<engine::Vector3, 4>> corners,
                               std::optional<core::DateTime> openMonth, bool resetSelectedMonth, bool autoClickPlay);
    // A text of the month pack of `date`; empty while the pack is not there.
    std::string GetResourceString(const core::DateTime& date, const std::string& name);

    // Deletes the content state, the cache index and every cached pack file.
    static void ClearCacheManagerData();

protected:
    void Update() override;

private:
    void OnLevelStarted(const core::DateTime& date, float progress, PlayClickSource source);
    void OnLevelProgressChanged(const core::DateTime& date, float progress);
    void OnShowChallengesAwardsRetry();

    DailyChallengeInitializationData data_;
    std::shared_ptr<DailyChallengeDataController> dataController_;
    std::shared_ptr<DailyChallengeCalendarDataController> calendar_;
    std::shared_ptr<DailyChallengeUiController> ui_;
    std::shared_ptr<DailyChallengeCacheManager> cacheManager_;
    std::shared_ptr<DailyChallengeResourcesProvider> resourcesProvider_;
    std::shared_ptr<DailyChallengeBackendApi> backendApi_;
    std::shared_ptr<DailyChallengeResourceManager> resourceManager_;
    std::shared_ptr<DailyChallengeAwardsManager> awardsBridge_;
    std::shared_ptr<DailyChallengeCupsProvider> cupsProvider_;
    std::shared_ptr<DailyChallengeSoundController> sound_;
    std::shared_ptr<DailyChallengeNotificationController> notifications_;
    std::shared_ptr<DailyChallengeSyncController> sync_;
    core::DateTime _today;
    bool isInitialized_ = false;
    std::vector<base::ScopedConnection> connections_;
};

}  // namespace dailychallenge
