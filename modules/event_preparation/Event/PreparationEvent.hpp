/*
 * Lets the rest of the module read and change a single preparation event through one object. State
 * queries go to the event data, id queries to the configuration, and the reactions to levels and
 * to the ending are delegated to two strategy objects that callers reach by reference. Session
 * changes, level calls, popup callbacks and the finish timer drive the event from outside, and
 * StateChanged carries a PreparationEventState to listeners. Theme, localization and sound parts
 * are added and removed by package source, with the pairs of part and source kept in one list.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/event_preparation/Strategies/PreparationStrategies.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace localization {
class ILocalizationFiles;
}
namespace soundengine {
class ISoundEngineSettings;
}
namespace events_core {
class IEventThemesProvider;
}

namespace event_preparation {

// Forward declarations suffice because this header uses these types only behind references and
// smart pointers. Code that calls into them, for example through Packages(), has to include their
// own headers.
class EventPreparationController;
class PackagesController;
class SubControllerProcessorFinish;
class SubControllerProcessorAutoFinish;

// One configured holiday preparation event at run time: its configuration, saved record,
// packages, start conditions and strategies, and the state machine that moves it from New to
// its disappearance.
class PreparationEvent {
public:
    enum class SettingsType : std::uint8_t { Theme = 0, Localization = 1, Sound = 2 };
    static constexpr const char* _Tag = "[PreparationEvent]";

    // The controller is kept as a plain reference, so it must outlive the event; the two finish
    // controllers are held weakly and may go first.
    PreparationEvent(events_core::MasterConfigEvent config, localdatastorage::LocalStorage& localStorage,
                     std::weak_ptr<SubControllerProcessorFinish> finishController,
                     std::weak_ptr<SubControllerProcessorAutoFinish> autoFinishController,
                     EventPreparationController& controller);
    // Defined out of line because PackagesController is incomplete here: the unique_ptr that owns
    // it needs the full type where the destructor is generated.
    ~PreparationEvent();
    // A copy would need a second owner for the unique_ptr members. Deleting it also suppresses the
    // implicit move, so an event keeps its address for life and is passed around by pointer.
    PreparationEvent(const PreparationEvent&) = delete;
    PreparationEvent& operator=(const PreparationEvent&) = delete;

    base::Event<PreparationEventState> StateChanged;

    const events_core::MasterConfigEvent& Config() const { return Config_; }
    // Holds no value when there is no specific configuration, so test it before reading.
    const std::optional<PreparationEventSpecificConfig>& SpecificConfig() const { return SpecificConfig_; }
    // Like the other getters that return a dereferenced pointer, this one makes no null test, so
    // the pointer must be set before the call. The getter is const, yet the object it returns can
    // be changed.
    EventDataController& EventData() const { return *EventData_; }
    PackagesController& Packages() const { return *Packages_; }
    const std::shared_ptr<events_core::AnalyticsEventMeta>& AnalyticsMeta() const { return AnalyticsMeta_; }
    events_core::CommonEventOnboardingController& Onboarding() const { return *Onboarding_; }
    events_core::CommonEventBannerAnalytics& BannerAnalytics() const { return *BannerAnalytics_; }
    EventPreparationController& Controller() const { return _controller; }
    bool IsRemoved() const { return IsRemoved_; }
    bool IsSkipped() const { return IsSkipped_; }

    std::uint32_t EventId() const { return Config_.Meta.EventId; }
    const std::optional<std::string>& AnalyticsId() const { return Config_.Meta.AnalyticsId; }
    // Read from the event data at each call; this class keeps no second copy of the state that
    // could drift from it.
    PreparationEventState State() const { return EventData_->State(); }
    // The strategy sits in a unique_ptr, so a stored reference would dangle as soon as that
    // pointer is given another object. Fetch it anew for each use.
    BaseLevelsStrategy& LevelsStrategy() const { return *_levelsStrategy; }
    BaseFinishEventStrategy& FinishEventStrategy() const { return *_finishEventStrategy; }

    // The prepared balance of the saved segment; none while no balance is set.
    SegmentBalance* GetSegmentBalance() const;
    bool IsBalancePrepared() const;
    std::int32_t CurrentLevelIndex() const;
    std::int32_t LastAwardedLevelIndex() const;
    std::uint32_t Stage() const;
    std::uint32_t CurrentLevelDifficulty() const;
    // The levels of the segment; empty without a balance.
    const std::vector<LevelBalance>& Levels() const;

    void InitState();
    void MergeFromEvent(const events_core::MasterConfigEvent& configEvent);
    // The flag defaults to false, so a caller that ends the event because its time ran out has to
    // pass true itself. StateInfoNow and SendStateReport take a flag of the same meaning and
    // default.
    void SetState(PreparationEventState state, bool isDisappearedBecauseAutoFinishedByTime = false);
    void OnSessionStateChanged(wrappers::ZellSessionState state);
    void HideEvent(bool autoFinishedByTime);
    void ClaimAward();
    // The finish timer's step: the end when the auto-hide time has passed too, else Finished.
    void OnFinishTimeReached();

    void SetCurrentLevel(std::int32_t index, float progress);
    void SetCurrentLevel(std::int32_t index, const std::string& id, float progress);
    void SetLastAwardedLevel(std::int32_t index);
    void SetLastAwardedLevel(std::int32_t index, const std::string& id);
    void SetFinishEventStrategy();
    void SetLevelsStrategy();

    bool CanShowBanner() const;
    void OnShowBanner();
    void OnHideBanner();
    bool CanShowWidget() const;
    bool TryShowFinishWinPopup(std::function<void()> onPopupClosed);
    bool TryShowFinishLosePopup(std::function<void()> onPopupClosed);
    void FinishWinPopupOpened();
    void FinishLosePopupOpened();
    void FinishWinPopupClosed();
    void FinishLosePopupClosed();

    // A null provider, file list or set only records the part as registered.
    void AddThemeLocalizationAndSoundSettings(const std::shared_ptr<events_core::IEventThemesProvider>& themesProvider,
                                              const std::shared_ptr<localization::ILocalizationFiles>& files,
                                              const std::shared_ptr<const soundengine::ISoundEngineSettings>& sounds,
                                              events_core::EventPackageType source);
    void AddThemeSettings(const std::shared_ptr<events_core::IEventThemesProvider>& provider,
                          events_core::EventPackageType source);
    void AddLocalizationSettings(const std::shared_ptr<localization::ILocalizationFiles>& files,
                                 events_core::EventPackageType source);
    void AddSoundSettings(const std::shared_ptr<const soundengine::ISoundEngineSettings>& settings,
                          events_core::EventPackageType source);
    void RemoveThemeLocalizationAndSoundSettings(events_core::EventPackageType source);
    void RemoveThemeSettings(events_core::EventPackageType source);
    void RemoveLocalizationSettings(events_core::EventPackageType source);
    void RemoveSoundSettings(events_core::EventPackageType source);
    bool HasSettings(SettingsType type, events_core::EventPackageType source) const;

    // What the state report needs to know of this event now.
    EventPreparationAnalytics::StateInfo StateInfoNow(bool isDisappearedByAutoFinishByTime = false) const;
    void SendStateReport(bool isDisappearedByAutoFinishByTime = false) const;

private:
    void UpdateState(bool onInit);
    void StartConditions(const events_core::MasterConfigEventMeta& meta);
    void DropStartConditions();
    void OnStartConditionsReached();
    void StartFinishTimer();
    void StopFinishTimer();

    EventPreparationController& _controller;
    // Weak: the event may be kept (by a screen, a routine) after its processor and timers are gone.
    std::weak_ptr<SubControllerProcessorFinish> _finishController;
    std::weak_ptr<SubControllerProcessorAutoFinish> _autoFinishController;
    std::unique_ptr<events_core::CommonEventStartConditions> _startConditions;
    // Declared after _startConditions, and members are destroyed in reverse order, so the token is
    // released while the conditions object still exists. Keep this order.
    std::optional<base::EventToken> reachedToken_;
    std::unique_ptr<BaseLevelsStrategy> _levelsStrategy;
    std::unique_ptr<BaseFinishEventStrategy> _finishEventStrategy;
    // Members are initialized in declaration order, whatever order a constructor lists them in.
    // Config_ is therefore ready for the members below it, but not yet for the strategies and
    // start conditions above.
    events_core::MasterConfigEvent Config_;
    std::optional<PreparationEventSpecificConfig> SpecificConfig_;
    // Shared, unlike the packages and strategies, so a holder of another reference can keep the
    // data alive after the event is gone.
    std::shared_ptr<EventDataController> EventData_;
    std::unique_ptr<PackagesController> Packages_;
    std::shared_ptr<events_core::AnalyticsEventMeta> AnalyticsMeta_;
    std::unique_ptr<events_core::CommonEventOnboardingController> Onboarding_;
    std::unique_ptr<events_core::CommonEventBannerAnalytics> BannerAnalytics_;
    bool IsRemoved_ = false;
    bool IsSkipped_ = false;
    // Kept as pairs because the same part can come from more than one source: a theme from one
    // package type and a theme from another are two entries. The vector itself does not reject
    // duplicates.
    std::vector<std::pair<SettingsType, events_core::EventPackageType>> _addedSettings;
};

}  // namespace event_preparation
