/*
 * Drives one pass per delivered configuration through SetEvents and leaves every type-specific
 * decision to virtual hooks of the derived class. Each config is checked, compared with the
 * finished records, then either handed to the live object with that id or used to build a new one.
 * The live objects sit in both an id map and an ordered list, which CreateEvent and
 * MoveToFullyFinished change together. The Invoke methods only raise the inherited notifications
 * with this processor's type id added.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/ICommonEventInstance.hpp"

namespace events_core {

// Turns an event type's list of configured events into live event objects: creates, updates,
// restores or skips them, keeps them by id until they are fully finished, and raises the type's
// launched, finished and levels-validated notifications.
template <class T>
    requires std::derived_from<T, ICommonEventInstance>
class CommonEventsProcessorBase : public IEventTypeProviderEventsStates {
public:
    using EventPtr = std::shared_ptr<T>;

    // Returns the live list itself, so a loop over it must not create or retire events on the way:
    // both change the vector and invalidate its iterators.
    const std::vector<EventPtr>& Events() const { return EventsCollection; }
    // Raised after an event is added or retired, not when an existing one merely gets a new
    // config.
    base::Event<> OnEventCollectionModified;

    EventPtr GetEvent(std::uint32_t eventId) const {
        const auto found = EventsMap.find(eventId);
        return found == EventsMap.end() ? nullptr : found->second;
    }

    bool IsLevelsValidated(std::uint32_t eventId) override {
        const auto ev = GetEvent(eventId);
        return ev && ev->IsLevelsValid();
    }

    // No value means that no events are held, while an empty vector means that events exist but
    // GetEventInfo left all of them out.
    std::optional<std::vector<EventPlayInfo>> GetEventsInfos() override {
        if (EventsCollection.empty()) return std::nullopt;
        std::vector<EventPlayInfo> infos;
        for (const auto& ev : EventsCollection)
            if (ev)
                if (auto info = GetEventInfo(*ev)) infos.push_back(std::move(*info));
        return infos;
    }

    // Live events missing from the list are not dropped here; what becomes of them is up to the
    // hooks. With a missing or empty list only the removal marking runs.
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>& configs) {
        OnBeforeSetEvents();
        if (!configs || configs->empty()) {
            MarkEventsFinishedAsRemoved();
            return;
        }
        MarkEventsFinishedAsRemoved(*configs);
        for (const auto& config : *configs) {
            if (!IsConfigValid(config)) {
                WorkWithInvalidConfig(config);
                continue;
            }
            bool byRemove = false;
            bool fully = false;
            // The flags matter only when the hook returns true, and byRemove wins over fully. For
            // example, byRemove with fully set restores the event and goes on to update or create
            // it, fully alone skips the config, and neither flag leads to a normal update or
            // create.
            if (IsEventFinished(config, byRemove, fully)) {
                if (byRemove) RestoreRemovedEvent(config);
                else if (fully) continue;
            }
            if (auto found = FindEvent(config)) {
                found->UpdateConfig(config);
                continue;
            }
            CreateEvent(config);
        }
    }

    // The derived class handles the event first, while it can still be found by id; listeners are
    // told last, when both collections have let it go.
    void MoveToFullyFinished(const EventPtr& ev) {
        if (!ev) return;
        MoveEventToFullyFinished(ev);
        std::erase(EventsCollection, ev);
        const auto found = EventsMap.find(ev->EventId());
        // The entry goes only if it holds this very object, so a different event kept under the
        // same id stays reachable.
        if (found != EventsMap.end() && found->second == ev) EventsMap.erase(found);
        OnEventCollectionModified.Raise();
    }

    void InvokeLaunched(std::uint32_t eventId, std::uint32_t segment) {
        EventLaunched.Raise(EventTypeId, eventId, segment);
    }
    void InvokeFinished(std::uint32_t eventId, std::uint32_t segment) {
        EventFinished.Raise(EventTypeId, eventId, segment);
    }
    void InvokeLevelsValidated(std::uint32_t eventId, std::uint32_t segment) {
        EventLevelsValidated.Raise(EventTypeId, eventId, segment);
    }

protected:
    explicit CommonEventsProcessorBase(std::uint32_t eventTypeId) : EventTypeId(eventTypeId) {}

    // The public description of one event, or none to leave it out.
    virtual std::optional<EventPlayInfo> GetEventInfo(const T& ev) = 0;
    virtual void OnBeforeSetEvents() {}
    // The configuration holds no events of this type.
    virtual void MarkEventsFinishedAsRemoved() = 0;
    virtual bool IsConfigValid(const MasterConfigEvent& config) = 0;
    virtual void WorkWithInvalidConfig(const MasterConfigEvent& config) { (void)config; }
    // Finished events whose configuration is no longer presented are marked removed.
    virtual void MarkEventsFinishedAsRemoved(const std::vector<MasterConfigEvent>& presentedConfigs) = 0;
    virtual bool IsEventFinished(const MasterConfigEvent& config, bool& byRemove, bool& fully) = 0;
    virtual void RestoreRemovedEvent(const MasterConfigEvent& config) = 0;
    virtual EventPtr CreateEventInstance(const MasterConfigEvent& config) = 0;
    virtual void MoveEventToFullyFinished(const EventPtr& ev) = 0;

    // An id already held (0 included) updates that event instead of adding a second one.
    void CreateEvent(const MasterConfigEvent& config) {
        // Searches the map directly because FindEvent reports nothing for id 0, which would
        // otherwise let a second event with that id through.
        const auto held = EventsMap.find(config.Meta.EventId);
        if (held != EventsMap.end() && held->second) {
            held->second->UpdateConfig(config);
            return;
        }
        EventPtr obj = CreateEventInstance(config);
        // A derived class can decline a config by returning null; nothing is stored or raised
        // then.
        if (!obj) return;
        EventsMap[config.Meta.EventId] = obj;
        EventsCollection.push_back(obj);
        // The object is already in both collections here, so code that runs during its
        // initialization can look it up by id.
        obj->Initialize();
        OnEventCollectionModified.Raise();
    }
    EventPtr FindEvent(const MasterConfigEvent& config) const { return FindEvent(config.Meta.EventId); }
    // Treats id 0 as no event, unlike GetEvent, which looks up any id.
    EventPtr FindEvent(std::uint32_t eventId) const {
        if (EventsMap.empty() || eventId == 0) return nullptr;
        return GetEvent(eventId);
    }

    std::map<std::uint32_t, EventPtr> EventsMap;
    std::vector<EventPtr> EventsCollection;
    const std::uint32_t EventTypeId;
};

}  // namespace events_core
