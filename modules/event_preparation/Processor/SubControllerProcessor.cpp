/*
 * Turns each incoming list of event configurations into live PreparationEvent objects and a stored
 * state per event. SetEvents drives this: it filters the list, updates the cache, creates or
 * merges events, retires those no longer listed and then requests downloads. State changes come
 * back through OnEventStateChanged, which stores them, raises the outward events and moves ended
 * events from Events_ to dropped_, where they wait for ReleaseDropped. Two timer keepers shared
 * with the events act when a finish or auto-finish time is reached. Initialize belongs before the
 * first SetEvents, since it decides whether that call clears stored packages.
 */
#include "modules/event_preparation/Processor/SubControllerProcessor.hpp"

#include <algorithm>
#include <set>

#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace event_preparation {

namespace {

using Reason = events_core::EventsCoreAnalytics::ExceptionReason;
using events_core::EventPackageType;

// The id reaches the report only inside the message, so callers put it there with Fmt.
void ConfigReport(std::uint32_t eventId, Reason reason, const std::string& subject, const std::string& message) {
    (void)eventId;
    EventPreparationAnalytics::GameHandledException(std::optional<std::string>("config"), reason, subject, message);
}

std::string Fmt(const char* text, std::uint32_t eventId) { return std::string(text) + std::to_string(eventId); }

}  // namespace

// Returns a pointer into the given configuration, usable only while that configuration lives and
// its package list is unchanged. With several packages of one type the first wins.
const events_core::MasterConfigEventPackage* MasterConfigEventExt::FindPackage(
    const events_core::MasterConfigEvent& config, EventPackageType type) {
    if (!config.Packages) return nullptr;
    for (const auto& package : *config.Packages)
        if (package.PackageType == static_cast<std::uint32_t>(type)) return &package;
    return nullptr;
}

bool MasterConfigEventExt::IsPackageValid(const events_core::MasterConfigEvent& config, EventPackageType type) {
    if (FindPackage(config, type)) return true;
    const std::string name(EventPreparationAnalytics::MemberName(type));
    EventPreparationAnalytics::GameHandledException(
        std::optional<std::string>("package_" + name), Reason::no_data, std::string("MasterConfigEventPackage"),
        "event_id:" + std::to_string(config.Meta.EventId) + " package:" + name + " - package is null");
    return false;
}

// A null configuration is refused without a report. The checks on the specific data, packages and
// awards stop at the first failure, so one report names one cause; the later steps rely on them,
// as the package lookups need a list to search.
bool MasterConfigEventExt::IsValid(const events_core::MasterConfigEvent* config) {
    if (!config) return false;
    const std::uint32_t id = config->Meta.EventId;
    const std::string subject = "MasterConfigEvent";
    if (!config->SpecificConfigData || config->SpecificConfigData->empty()) {
        ConfigReport(id, Reason::no_data, subject, Fmt("Specific config data is null or empty. EventId: ", id));
        return false;
    }
    if (!config->Packages) {
        ConfigReport(id, Reason::no_data, subject, Fmt("Packages are null. EventId: ", id));
        return false;
    }
    if (config->Packages->empty()) {
        ConfigReport(id, Reason::invalid_value, subject, Fmt("Packages are empty. EventId: ", id));
        return false;
    }
    if (!config->Awards) {
        ConfigReport(id, Reason::no_data, subject, Fmt("Awards are null. EventId: ", id));
        return false;
    }
    if (config->Awards->empty()) {
        ConfigReport(id, Reason::invalid_value, subject, Fmt("Awards are empty. EventId: ", id));
        return false;
    }
    // The call stands to the left of && so that it runs even after an earlier failure. With Banner
    // and Levels both missing, two reports are sent, not just the first.
    bool valid = IsPackageValid(*config, EventPackageType::Banner);
    valid = IsPackageValid(*config, EventPackageType::Resources) && valid;
    valid = IsPackageValid(*config, EventPackageType::Levels) && valid;
    return valid;
}

// Gives nullopt, with a report, both for absent data and for data that can't be read.
std::optional<PreparationEventSpecificConfig> MasterConfigEventExt::GetSpecificConfig(
    const events_core::MasterConfigEvent& config) {
    const std::uint32_t id = config.Meta.EventId;
    if (!config.SpecificConfigData) {
        ConfigReport(id, Reason::no_data, "PreparationEventSpecificConfig",
                     Fmt("SpecificConfigData is null. EventId: ", id));
        return std::nullopt;
    }
    std::optional<PreparationEventSpecificConfig> specific;
    std::optional<base::Error> error;
    // A parse that succeeds but yields no value counts as a parse error too, so the caller never
    // gets an empty result without a report.
    if (!DeserializePreparationEventSpecificConfig(*config.SpecificConfigData, specific, error) || !specific) {
        ConfigReport(id, Reason::parse_error, "PreparationEventSpecificConfig",
                     Fmt("Cant deserialize SpecificConfigData. EventId: ", id));
        return std::nullopt;
    }
    return specific;
}

// The timer callbacks hold a plain pointer to this keeper, so timers still running are stopped
// before it goes. Without a host there is nothing to stop.
SubControllerProcessorTimerKeeper::~SubControllerProcessorTimerKeeper() {
    auto* host = events_core::EventsTimerBehaviour::Existing();
    for (auto& [id, entry] : _checkerPerEvent)
        if (host && entry.Timer) host->StopTimer(entry.Timer);
}

// Does nothing for an event without a timer, so it can be called at any time, and more than once.
void SubControllerProcessorTimerKeeper::Remove(std::uint32_t eventId) {
    const auto found = _checkerPerEvent.find(eventId);
    if (found == _checkerPerEvent.end()) return;
    if (auto* host = events_core::EventsTimerBehaviour::Existing(); host && found->second.Timer)
        host->StopTimer(found->second.Timer);
    _checkerPerEvent.erase(found);
}

// Keeps at most one timer per event id: tracking again replaces the earlier one. A target already
// past runs OnElapsed at once, inside this call, so the caller's event may have changed state on
// return. A target equal to the current time still goes through the timer. The event is held by
// plain pointer and must be removed here before it is destroyed.
void SubControllerProcessorTimerKeeper::Track(PreparationEvent& ev, events_core::DateTime target) {
    Remove(ev.EventId());
    if (core::QTime::Now() > target) {
        OnElapsed(ev);
        return;
    }
    auto* host = events_core::EventsTimerBehaviour::Instance();
    if (!host) return;
    PreparationEvent* event = &ev;
    const std::uint32_t id = ev.EventId();
    // The allocation serves only as a key: its address is unique while the entry lives, and moving
    // the pointer into the entry leaves that address unchanged.
    auto owner = std::make_unique<char>();
    const void* ownerKey = owner.get();
    // The entry goes before the callback runs: the step it runs may track the event again.
    auto timer = host->SetupTimer(
        target,
        [this, event, id] {
            _checkerPerEvent.erase(id);
            OnElapsed(*event);
        },
        ownerKey);
    // If no timer was set up, no entry is made and the event stays untracked.
    if (timer) _checkerPerEvent[id] = Checker{event, std::move(timer), std::move(owner)};
}

// The finish time comes from the event's stored data as a Unix timestamp, whereas the auto-finish
// keeper below asks the event's finish strategy for its moment.
void SubControllerProcessorFinish::TrackEventFinish(PreparationEvent& ev) {
    Track(ev, events_core::DateTimeExt::FromUnixTimestamp(ev.EventData().FinishTime()));
}
void SubControllerProcessorFinish::RemoveTrackEventFinish(PreparationEvent& ev) { Remove(ev.EventId()); }
void SubControllerProcessorFinish::OnElapsed(PreparationEvent& ev) { ev.OnFinishTimeReached(); }

void SubControllerProcessorAutoFinish::TrackEventAutoFinish(PreparationEvent& ev) {
    Track(ev, ev.FinishEventStrategy().AutoFinishDateTime());
}
void SubControllerProcessorAutoFinish::RemoveTrackEventAutoFinish(PreparationEvent& ev) { Remove(ev.EventId()); }
void SubControllerProcessorAutoFinish::OnElapsed(PreparationEvent& ev) { ev.HideEvent(false); }

SubControllerProcessor::SubControllerProcessor(EventPreparationController& controller,
                                               localdatastorage::LocalStorage& localStorage)
    : Controller(controller),
      _localStorage(localStorage),
      data_(EventsDataController::GetOrCreateController(localStorage)),
      _finishController(std::make_shared<SubControllerProcessorFinish>(controller)),
      _autoFinishController(std::make_shared<SubControllerProcessorAutoFinish>(controller)) {}

SubControllerProcessor::~SubControllerProcessor() {
    // The handlers capture this object, so they are disconnected first; otherwise a state change
    // raised while the events are torn down would call back into a half-destroyed processor.
    eventConnections_.clear();
    // The events stop their timers through the keepers, so they go first.
    Events_.clear();
    dropped_.clear();
}

// Compares the stored version with the running one and only sets a flag; the clearing itself
// happens in the first SetEvents, once vanished events have been dealt with.
void SubControllerProcessor::Initialize(const std::shared_ptr<wrappers::IZellAppController>& appController) {
    needClearResources_ = false;
    const std::string saved = data_->Version();
    const std::string running = "2.2.0";
    if (appController)
        sessionConnection_ = appController->SessionStateChanged.Connect(
            [this](wrappers::ZellSessionState state) { OnSessionStateChanged(state); });
    // This return and the one below come after the session connection is made, so session changes
    // reach the events whatever the version check says.
    if (saved == running) return;
    const auto& table = Versions::MinCompatible();
    const auto minimum = table.find(running);
    // With no readable minimum for the running version, compatibility can't be judged, so the
    // stored packages are to be cleared.
    if (minimum == table.end() || !Versions::Parses(minimum->second)) {
        needClearResources_ = true;
        return;
    }
    // With a minimum of 2.1.0, for example, a saved 2.0.9 sets the flag, while a saved 2.1.0
    // leaves it off.
    needClearResources_ = Versions::Compare(saved, minimum->second) < 0;
}

std::vector<std::uint32_t> SubControllerProcessor::GetCachedEventsIds(PreparationEventState state) {
    std::vector<std::uint32_t> ids;
    for (const auto& event : data_->CachedEvents())
        if (event.state == static_cast<std::uint8_t>(state)) ids.push_back(event.eventId);
    return ids;
}

PreparationEvent* SubControllerProcessor::GetEventFromList(const std::vector<std::shared_ptr<PreparationEvent>>* events,
                                                           std::uint32_t eventId) {
    if (!events) return nullptr;
    for (const auto& event : *events)
        if (event->EventId() == eventId) return event.get();
    return nullptr;
}

// Searches Events_ only: an event already moved to dropped_ is not found, even though it is still
// alive.
PreparationEvent* SubControllerProcessor::GetEvent(std::uint32_t eventId) const {
    return GetEventFromList(&Events_, eventId);
}

// Lists cached events that have not yet been marked as gone, each with its saved configuration.
// Works on the stored data alone, so it also covers events from earlier runs that have no live
// object.
std::vector<SubControllerProcessor::CachedPresent> SubControllerProcessor::CachedEventsStillPresent() {
    std::vector<CachedPresent> present;
    const auto cached = data_->CachedEvents();
    for (const auto& entry : cached) {
        const auto state = static_cast<PreparationEventState>(entry.state);
        if (state == PreparationEventState::Disappeared || state == PreparationEventState::DisappearedFromConfig)
            continue;
        // Only a saved configuration tells what the event was.
        const auto config = EventConfigDataController::GetOrCreateController(_localStorage, entry.eventId);
        if (!config->LoadIfOnDisk()) continue;
        present.push_back({entry.eventId, state, config->Config()});
    }
    return present;
}

// Asks the package service to remove the packages and updates named in the record, then deletes
// the record or, when clearPersistantData is false, empties and saves it. The service goes first
// because the record is the only source here of what to remove.
void SubControllerProcessor::RemovePackages(std::uint32_t eventId, bool clearPersistantData) {
    auto record = EventPackagesDataController::GetOrCreateController(_localStorage, eventId);
    const auto& service = Controller.CoreInitializationData().Packages;
    if (service) {
        for (const auto& package : record->Packages()) {
            service->RemovePackage(&package);
            service->RemovePackageUpdate(&package);
        }
        for (const auto& package : record->PackagesCurrent()) {
            service->RemovePackage(&package);
            service->RemovePackageUpdate(&package);
        }
        for (const auto& package : record->PackagesUpdate()) {
            service->RemovePackage(&package);
            service->RemovePackageUpdate(&package);
        }
    }
    if (clearPersistantData) {
        record->DeleteAsync();
    } else {
        record->ClearPackagesData();
        record->Save();
    }
}

// Retires cached events missing from the list. A finished one becomes Disappeared, which SetEvents
// refuses from then on; another becomes DisappearedFromConfig, is reported, and starts again as
// New if it returns to the list.
void SubControllerProcessor::RemoveVanishedCachedEvents(const std::vector<events_core::MasterConfigEvent>& list) {
    std::set<std::uint32_t> ids;
    for (const auto& config : list) ids.insert(config.Meta.EventId);
    for (const auto& cached : CachedEventsStillPresent()) {
        if (ids.contains(cached.EventId)) continue;
        // Fetched before anything is deleted, as the report below still needs the content segment.
        auto record = EventDataController::GetOrCreateController(_localStorage, cached.EventId);
        if (cached.State != PreparationEventState::Finished) {
            EventPreparationAnalytics::StateInfo info;
            info.State = PreparationEventState::DisappearedFromConfig;
            EventPreparationAnalytics::EventStateChanged(
                EventPreparationAnalytics::Meta(cached.Config.Meta.AnalyticsId, cached.EventId),
                record->ContentSegment(), info);
        }
        data_->CreateOrUpdateCachedEvent(cached.EventId, cached.State == PreparationEventState::Finished
                                                             ? PreparationEventState::Disappeared
                                                             : PreparationEventState::DisappearedFromConfig);
        // Off the main thread: the first list of a run must not wait for the files to go.
        EventConfigDataController::DeleteDataAsync(_localStorage, cached.EventId);
        RemovePackages(cached.EventId, true);
        record->DeleteAsync();
    }
}

// Only an unknown event or one that had left the configuration gets the New state; for others,
// such as an Active one, the cached state stays and just the configuration is saved again.
void SubControllerProcessor::UpdateCache(const std::vector<events_core::MasterConfigEvent>& list) {
    for (const auto& config : list) {
        const auto cached = data_->GetEvent(config.Meta.EventId);
        if (!cached ||
            static_cast<PreparationEventState>(cached->state) == PreparationEventState::DisappearedFromConfig)
            data_->CreateOrUpdateCachedEvent(config.Meta.EventId, PreparationEventState::New);
        // Saved when the entry is made too: an event gone before the next list must still be found
        // and cleaned up.
        EventConfigDataController::GetOrCreateController(_localStorage, config.Meta.EventId)->SetConfig(config);
    }
}

void SubControllerProcessor::CreateOrMerge(const events_core::MasterConfigEvent& config) {
    const std::uint32_t id = config.Meta.EventId;
    if (PreparationEvent* existing = GetEvent(id)) {
        existing->MergeFromEvent(config);
        return;
    }
    auto event =
        std::make_shared<PreparationEvent>(config, _localStorage, _finishController, _autoFinishController, Controller);
    Events_.push_back(event);
    // Keyed by the event's address. ReleaseDropped erases this entry while dropped_ still owns the
    // event, so a new event can't take over the address and inherit old connections.
    auto& connections = eventConnections_[event.get()];
    connections.push_back(
        event->StateChanged.Connect([this, id](PreparationEventState state) { OnEventStateChanged(id, state); }));
    PreparationEvent* raw = event.get();
    connections.push_back(event->Packages().LevelsValidated.Connect(
        [this, id, raw] { EventLevelsValidated.Raise(101u, id, raw->EventData().ContentSegment()); }));
    // Comes last: a state change raised here already finds its handler connected and the event in
    // Events_.
    event->InitState();
}

void SubControllerProcessor::OnEventStateChanged(std::uint32_t eventId, PreparationEventState state) {
    data_->CreateOrUpdateCachedEvent(eventId, state);
    PreparationEvent* ev = GetEvent(eventId);
    // Read before the event leaves Events_ below. An event that isn't in the list is reported with
    // segment 0.
    const std::uint32_t segment = ev ? ev->EventData().ContentSegment() : 0;
    if (state == PreparationEventState::Active) EventLaunched.Raise(101u, eventId, segment);
    if (state != PreparationEventState::Disappeared && state != PreparationEventState::DisappearedFromConfig) return;
    // Only Disappeared counts as finishing; an event pulled from the configuration leaves without
    // this signal. It is raised while the event is still in Events_, so a handler can look it up.
    if (state == PreparationEventState::Disappeared) EventFinished.Raise(101u, eventId, segment);
    // Kept alive until its own state change has run to the end.
    const auto found = std::find_if(Events_.begin(), Events_.end(),
                                    [eventId](const auto& event) { return event->EventId() == eventId; });
    if (found != Events_.end()) {
        auto keep = *found;
        Events_.erase(found);
        dropped_.push_back(std::move(keep));
    }
    EventConfigDataController::DeleteControllerAndData(_localStorage, eventId);
}

// A missing list is treated as an empty one, so the events alive at that moment are retired.
void SubControllerProcessor::SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& configEvents) {
    ReleaseDropped();
    std::vector<events_core::MasterConfigEvent> list;
    if (configEvents)
        for (const auto& config : *configEvents) {
            // A rejected configuration is left out of the list, so an event already running under
            // that id is handled below as gone from the configuration.
            if (!MasterConfigEventExt::IsValid(&config)) continue;
            // An event that has ended never comes back.
            const auto cached = data_->GetEvent(config.Meta.EventId);
            if (cached && static_cast<PreparationEventState>(cached->state) == PreparationEventState::Disappeared)
                continue;
            list.push_back(config);
        }
    // Events cached by earlier runs have no live object to compare, so they are checked against
    // the first list only. Later lists are compared with Events_ instead.
    if (_isFirstSetEvents) {
        _isFirstSetEvents = false;
        RemoveVanishedCachedEvents(list);
        // A compatible older version stays stored: only a version that asked for clearing is moved on.
        if (needClearResources_) {
            needClearResources_ = false;
            // Vanished events are already marked and therefore skipped here. The rest keep their
            // record, only emptied, and this happens before live events are created and downloads
            // requested.
            for (const auto& cached : CachedEventsStillPresent()) RemovePackages(cached.EventId, false);
            data_->SetVersion("2.2.0");
        }
    }
    UpdateCache(list);
    for (const auto& config : list) CreateOrMerge(config);

    std::set<std::uint32_t> ids;
    for (const auto& config : list) ids.insert(config.Meta.EventId);
    // A copy, because SetState can lead to OnEventStateChanged, which erases from Events_ and
    // would invalidate the loop.
    const auto events = Events_;
    for (const auto& event : events) {
        if (ids.contains(event->EventId())) continue;
        switch (event->State()) {
            case PreparationEventState::Finished: event->SetState(PreparationEventState::Disappeared); break;
            case PreparationEventState::Disappeared:
            case PreparationEventState::DisappearedFromConfig: break;
            default: event->SetState(PreparationEventState::DisappearedFromConfig); break;
        }
    }
    // Banners are requested for the events first, updates afterwards. Each loop takes a fresh
    // copy, so the second doesn't visit events dropped during the first.
    for (const auto& event : std::vector<std::shared_ptr<PreparationEvent>>(Events_))
        event->Packages().DownloadBanner();
    for (const auto& event : std::vector<std::shared_ptr<PreparationEvent>>(Events_))
        event->Packages().DownloadUpdates();
    ReleaseDropped();
}

// Destroys events that have ended, after cutting their connections. It must not run from inside an
// event's own state change, since that event could be destroyed while its code is still executing;
// SetEvents calls it at its start and end.
void SubControllerProcessor::ReleaseDropped() {
    for (const auto& event : dropped_) eventConnections_.erase(event.get());
    dropped_.clear();
}

void SubControllerProcessor::OnSessionStateChanged(wrappers::ZellSessionState state) {
    for (const auto& event : std::vector<std::shared_ptr<PreparationEvent>>(Events_))
        event->OnSessionStateChanged(state);
}

bool SubControllerProcessor::IsLevelsValidated(std::uint32_t eventId) {
    PreparationEvent* ev = GetEvent(eventId);
    return ev && ev->Packages().IsLevelsValidated();
}

// Gives nullopt when there are no events at all, but an empty list when events exist and none is
// playable.
std::optional<std::vector<events_core::EventPlayInfo>> SubControllerProcessor::GetEventsInfos() {
    if (Events_.empty()) return std::nullopt;
    std::vector<events_core::EventPlayInfo> infos;
    for (const auto& ev : Events_) {
        // The banner data is asked for last because a failed check there is reported and drops the
        // package; events failing the other conditions never get that far.
        if (ev->State() != PreparationEventState::Active || !ev->Packages().AreResourcesAndLevelsLoaded() ||
            !ev->IsBalancePrepared() || !ev->Packages().GetBannerData())
            continue;
        events_core::EventPlayInfo info;
        info.EventTypeId = kPreparationEventType;
        info.EventId = ev->EventId();
        info.FinishDateUnixSec = ev->EventData().FinishTime();
        const auto count = static_cast<std::int32_t>(ev->Levels().size());
        const std::int32_t index = ev->CurrentLevelIndex();
        // Signed arithmetic lets the difference go below zero before it is clamped. With 10
        // levels, index 3 gives 7, index 12 gives 0, and a negative index gives all 10.
        info.AvailableLevels = static_cast<std::uint32_t>(index < 0 ? count : std::max(0, count - index));
        info.SetIsAnyLevels(ev->Packages().Data().Balance().levelsMode == 1);
        infos.push_back(info);
    }
    return infos;
}

// Counts from the cache, so events of earlier runs are included. Cached states Completed, Active
// and Disappeared give 2; DisappearedFromConfig is not counted, and a filter other than All gives
// 0.
std::uint32_t SubControllerProcessor::GetFinishedEventsCount(events_core::EventFinishFilter filter) {
    if (filter != events_core::EventFinishFilter::All) return 0;
    std::uint32_t count = 0;
    for (const auto& entry : data_->CachedEvents()) {
        const auto state = static_cast<PreparationEventState>(entry.state);
        if (state == PreparationEventState::Completed || state == PreparationEventState::Finished ||
            state == PreparationEventState::Disappeared)
            ++count;
    }
    return count;
}

}  // namespace event_preparation
