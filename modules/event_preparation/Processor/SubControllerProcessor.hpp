#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// The checks of one configured event and the reading of its own configuration.
struct MasterConfigEventExt {
    MasterConfigEventExt() = delete;
    static bool IsValid(const events_core::MasterConfigEvent* config);
    static bool IsPackageValid(const events_core::MasterConfigEvent& config, events_core::EventPackageType type);
    static std::optional<PreparationEventSpecificConfig> GetSpecificConfig(
        const events_core::MasterConfigEvent& config);
    static const events_core::MasterConfigEventPackage* FindPackage(const events_core::MasterConfigEvent& config,
                                                                    events_core::EventPackageType type);
};

// Calls each event back at a date of its own on the framework's timer host: one timer per event.
class SubControllerProcessorTimerKeeper {
public:
    explicit SubControllerProcessorTimerKeeper(EventPreparationController& controller) : Controller(controller) {}
    virtual ~SubControllerProcessorTimerKeeper();
    SubControllerProcessorTimerKeeper(const SubControllerProcessorTimerKeeper&) = delete;
    SubControllerProcessorTimerKeeper& operator=(const SubControllerProcessorTimerKeeper&) = delete;

    EventPreparationController& Controller;
    bool IsTracked(std::uint32_t eventId) const { return _checkerPerEvent.contains(eventId); }

protected:
    void Track(PreparationEvent& ev, events_core::DateTime target);
    void Remove(std::uint32_t eventId);
    virtual void OnElapsed(PreparationEvent& ev) = 0;

private:
    struct Checker {
        PreparationEvent* Event = nullptr;
        events_core::EventsTimerBehaviour::Timer Timer;
        // The host joins equal dates of one owner into one timer: every event owns its own.
        std::unique_ptr<char> Owner;
    };
    std::map<std::uint32_t, Checker> _checkerPerEvent;
};

class SubControllerProcessorFinish final : public SubControllerProcessorTimerKeeper {
public:
    using SubControllerProcessorTimerKeeper::SubControllerProcessorTimerKeeper;
    void TrackEventFinish(PreparationEvent& ev);
    void RemoveTrackEventFinish(PreparationEvent& ev);
    void OnElapsed(PreparationEvent& ev) override;
};

class SubControllerProcessorAutoFinish final : public SubControllerProcessorTimerKeeper {
public:
    using SubControllerProcessorTimerKeeper::SubControllerProcessorTimerKeeper;
    void TrackEventAutoFinish(PreparationEvent& ev);
    void RemoveTrackEventAutoFinish(PreparationEvent& ev);
    void OnElapsed(PreparationEvent& ev) override;
};

// The module's events: applies each configured list (creates, merges, drops), keeps the module's
// cache of known events, cleans up what vanished while the app was closed, and answers the
// framework's questions about them.
class SubControllerProcessor final : public events_core::IEventTypeProviderEventsStates {
public:
    SubControllerProcessor(EventPreparationController& controller, localdatastorage::LocalStorage& localStorage);
    ~SubControllerProcessor() override;

    EventPreparationController& Controller;

    void Initialize(const std::shared_ptr<wrappers::IZellAppController>& appController);
    bool NeedClearResources() const { return needClearResources_; }
    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events);
    std::vector<std::uint32_t> GetCachedEventsIds(PreparationEventState state);
    const std::shared_ptr<EventsDataController>& Data() const { return data_; }
    const std::vector<std::shared_ptr<PreparationEvent>>& Events() const { return Events_; }
    PreparationEvent* GetEvent(std::uint32_t eventId) const;
    static PreparationEvent* GetEventFromList(const std::vector<std::shared_ptr<PreparationEvent>>* events,
                                              std::uint32_t eventId);
    void OnSessionStateChanged(wrappers::ZellSessionState state);
    SubControllerProcessorFinish* FinishController() const { return _finishController.get(); }
    SubControllerProcessorAutoFinish* AutoFinishController() const { return _autoFinishController.get(); }

    bool IsLevelsValidated(std::uint32_t eventId) override;
    std::optional<std::vector<events_core::EventPlayInfo>> GetEventsInfos() override;
    std::uint32_t GetFinishedEventsCount(events_core::EventFinishFilter filter) override;

private:
    struct CachedPresent {
        std::uint32_t EventId = 0;
        PreparationEventState State = PreparationEventState::New;
        events_core::MasterConfigEvent Config;
    };
    std::vector<CachedPresent> CachedEventsStillPresent();
    void RemoveVanishedCachedEvents(const std::vector<events_core::MasterConfigEvent>& list);
    void RemovePackages(std::uint32_t eventId, bool clearPersistantData);
    void UpdateCache(const std::vector<events_core::MasterConfigEvent>& list);
    void CreateOrMerge(const events_core::MasterConfigEvent& config);
    void OnEventStateChanged(std::uint32_t eventId, PreparationEventState state);
    void ReleaseDropped();

    localdatastorage::LocalStorage& _localStorage;
    std::shared_ptr<EventsDataController> data_;
    std::vector<std::shared_ptr<PreparationEvent>> Events_;
    // Shared so that an event kept past this processor holds only a weak reference to them.
    std::shared_ptr<SubControllerProcessorFinish> _finishController;
    std::shared_ptr<SubControllerProcessorAutoFinish> _autoFinishController;
    bool _isFirstSetEvents = true;
    bool needClearResources_ = false;
    base::ScopedConnection sessionConnection_;
    std::map<const PreparationEvent*, std::vector<base::ScopedConnection>> eventConnections_;
    // Events that left the list inside one of their own calls, kept until the next list.
    std::vector<std::shared_ptr<PreparationEvent>> dropped_;
};

}  // namespace event_preparation
