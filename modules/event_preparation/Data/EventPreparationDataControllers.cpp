/*
 * Opens, caches and edits the saved records of the module: one common record, and for each event a
 * state, a configuration and a packages record. The GetOrCreateController methods return the one
 * open controller per record from a shared registry, so callers work on the same data in memory.
 * The app controller should be set before the first record is opened, because it is handed over at
 * that moment. Setters change the data and start a save, many of them only when the value differs.
 * Level indices are resolved against a SegmentBalance, which the packages record supplies.
 */
#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"

#include <filesystem>

#include "modules/core/Utils/ApplicationUtils.hpp"

namespace event_preparation {

namespace {

// Registry of open records, the maps keyed by event id. It holds strong references, so a record
// stays open until it is erased here or the registry is reset.
struct Controllers {
    std::shared_ptr<wrappers::IZellAppController> appController;
    std::shared_ptr<EventsDataController> common;
    std::map<std::uint32_t, std::shared_ptr<EventDataController>> events;
    std::map<std::uint32_t, std::shared_ptr<EventConfigDataController>> configs;
    std::map<std::uint32_t, std::shared_ptr<EventPackagesDataController>> packages;
};

Controllers& Opened() {
    static Controllers controllers;
    return controllers;
}

std::string Join(const std::string& folder, const std::string& file) {
    return (std::filesystem::path(folder) / file).string();
}
// Both subfolders lie inside the events folder. An event's three records share the event id as
// file name, and only the folder tells them apart.
std::string EventsFolder() { return Join(EventPreparationFiles::Folder(), EventPreparationFiles::EventsFolder); }
std::string ConfigsFolder() { return Join(EventsFolder(), EventPreparationFiles::ConfigsFolder); }
std::string PackagesFolder() { return Join(EventsFolder(), EventPreparationFiles::PackagesFolder); }

// A plain file of the older single-file layout is taken over by the rotating copies before the
// first read.
template <class C>
std::shared_ptr<C> Open(localdatastorage::LocalStorage& storage, const std::string& folder, const std::string& file) {
    const std::string fullPath = Join(folder, file);
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // The outcome of the migration is not looked at: the wrapper is created either way.
    if (std::filesystem::is_regular_file(fullPath, error))
        (void)storage.GetMigration().TryMigrate(
            localdatastorage::MigrationInfo{file, folder, std::vector<std::string>{fullPath}});
    auto controller = storage.CreateDataWrapper<C>(folder, file);
    // Takes the app controller known now; setting another one later does not reach records already
    // open.
    controller->Initialize(fullPath, Opened().appController);
    return controller;
}

// The folder is worked out only when the record is first opened: an open one is asked for often.
template <class C>
std::shared_ptr<C> OpenFor(std::map<std::uint32_t, std::shared_ptr<C>>& map, localdatastorage::LocalStorage& storage,
                           std::string (*folder)(), std::uint32_t eventId) {
    // Creates a null slot for a new id. The reference stays good because std::map does not move
    // its elements, and if Open throws, the slot stays null and the next call tries again.
    auto& controller = map[eventId];
    if (!controller) controller = Open<C>(storage, folder(), std::to_string(eventId));
    return controller;
}

// Tells the setters whether a save is needed: an equal value leaves the field alone and returns
// false. Both arguments must have the same type V, which is why SetVersion wraps its text in an
// optional.
template <class V>
bool Change(V& field, const V& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

std::string EventPreparationFiles::Folder() {
    return (core::ApplicationUtils::OpsSaveDirectory() / ModuleDirectory).string();
}

std::string EventPreparationFiles::ReportedPath(const std::string& path) {
    const std::string persistent = core::ApplicationUtils::PersistentDirectory().string();
    // Without the test for an empty directory, the prefix would match each path. With /data/app as
    // the directory, /data/app/ops/5 becomes _persistentDataPath/ops/5.
    if (!persistent.empty() && path.compare(0, persistent.size(), persistent) == 0)
        return "_persistentDataPath" + path.substr(persistent.size());
    return path;
}

void SetEventPreparationAppController(std::shared_ptr<wrappers::IZellAppController> appController) {
    Opened().appController = std::move(appController);
}

void ResetEventPreparationDataControllersForTests() {
    // Kept aside because the next assignment replaces the whole registry. Records are opened anew
    // on the next request, while controllers still held elsewhere live on outside the registry.
    auto appController = Opened().appController;
    Opened() = Controllers{};
    Opened().appController = std::move(appController);
}

// ---- module record ----

std::shared_ptr<EventsDataController> EventsDataController::GetOrCreateController(
    localdatastorage::LocalStorage& localStorage) {
    // The storage passed in matters only for the first call; later calls return the open record
    // whatever storage they bring.
    auto& common = Opened().common;
    if (!common)
        common = Open<EventsDataController>(localStorage, EventPreparationFiles::Folder(),
                                            EventPreparationFiles::CommonFile);
    return common;
}

// Fills in a missing list and leaves an existing one as it is. CachedEvents and
// CreateOrUpdateCachedEvent run it before they dereference the list.
void EventsDataController::ValidateData(EventsPersistantData& data) {
    if (!data.cachedEvents) data.cachedEvents.emplace();
}

void EventsDataController::SetIsTutorialPopUpShown(bool value) {
    if (Change(Data().isTutorialPopUpShown, value)) (void)SaveAsync();
}
void EventsDataController::SetIsPlayButtonPressed(bool value) {
    if (Change(Data().isPlayButtonPressed, value)) (void)SaveAsync();
}

// A getter that can write: a missing or empty version becomes 1.0.0 and is saved, so the result is
// not empty.
std::string EventsDataController::Version() {
    auto& version = Data().version;
    if (!version || version->empty()) {
        version = "1.0.0";
        (void)SaveAsync();
    }
    return *version;
}
void EventsDataController::SetVersion(const std::string& value) {
    if (Change(Data().version, std::optional<std::string>(value))) SaveAsync();
}

// Returns the live list, not a copy, so later changes made by CreateOrUpdateCachedEvent show
// through the reference.
const serializer::List<CachedEventPersistantData>& EventsDataController::CachedEvents() {
    ValidateData(Data());
    return *Data().cachedEvents;
}

// Updates the first entry with this id or appends one, which keeps one entry per event. It saves
// even when the state is unchanged, unlike the setters built on Change.
void EventsDataController::CreateOrUpdateCachedEvent(std::uint32_t eventId, PreparationEventState state) {
    ValidateData(Data());
    auto& events = *Data().cachedEvents;
    bool found = false;
    for (auto& event : events)
        if (event.eventId == eventId) {
            event.state = static_cast<std::uint8_t>(state);
            found = true;
            break;
        }
    if (!found) events.push_back(CachedEventPersistantData{eventId, static_cast<std::uint8_t>(state)});
    (void)SaveAsync();
}

// Returns a copy, so editing the result does not touch the record. A missing list means not found
// and is not created here.
std::optional<CachedEventPersistantData> EventsDataController::GetEvent(std::uint32_t eventId) {
    if (!Data().cachedEvents) return std::nullopt;
    for (const auto& event : *Data().cachedEvents)
        if (event.eventId == eventId) return event;
    return std::nullopt;
}

// An event with no cached entry counts as not disappeared.
bool EventsDataController::IsEventDisappeared(std::uint32_t eventId) {
    const auto event = GetEvent(eventId);
    return event && event->state == static_cast<std::uint8_t>(PreparationEventState::Disappeared);
}

// ---- event record ----

std::shared_ptr<EventDataController> EventDataController::GetOrCreateController(
    localdatastorage::LocalStorage& localStorage, std::uint32_t eventId) {
    return OpenFor(Opened().events, localStorage, EventsFolder, eventId);
}

// Replaces missing values with empty ones; an empty level id then means that no level is recorded.
void EventDataController::ValidateData(EventPersistantData& data) {
    if (!data.currentLevelId) data.currentLevelId = std::string();
    if (!data.lastAwardedLevelId) data.lastAwardedLevelId = std::string();
    if (!data.vipModeItemsIndices) data.vipModeItemsIndices.emplace();
}

void EventDataController::SetState(PreparationEventState value) {
    if (Change(Data().state, static_cast<std::uint8_t>(value))) SaveAsync();
}
void EventDataController::SetStartTime(std::uint32_t value) {
    if (Change(Data().startTime, value)) (void)SaveAsync();
}
void EventDataController::SetFinishTime(std::uint32_t value) {
    if (Change(Data().finishTime, value)) (void)SaveAsync();
}
void EventDataController::SetContentSegment(std::uint32_t value) {
    if (Change(Data().contentSegment, value)) (void)SaveAsync();
}
void EventDataController::SetOnboardingValue(std::uint32_t value) {
    if (Change(Data().onboardingValue, value)) (void)SaveAsync();
}
void EventDataController::SetIsBannerShown(bool value) {
    if (Change(Data().isBannerShown, value)) (void)SaveAsync();
}
void EventDataController::SetNeedSkipFinishPopup(bool value) {
    if (Change(Data().needSkipFinishPopup, value)) (void)SaveAsync();
}
void EventDataController::SetIsEventScreenShown(bool value) {
    if (Change(Data().isEventScreenShown, value)) (void)SaveAsync();
}
// Saves on each call, without comparing with the old value.
void EventDataController::SetAdditionalFlags(std::uint64_t value) {
    Data().additionalFlags = value;
    (void)SaveAsync();
}

// An index of -1 means not resolved yet; any other stored index is returned without looking at the
// balance. Otherwise the index is worked out from the saved level id, or from the first level when
// there is no id, and stored through SetCurrentLevel.
std::int32_t EventDataController::GetCurrentLevelIndex(const SegmentBalance* segmentBalance) {
    EventPersistantData& data = Data();
    if (data.currentLevelIndex != -1) return data.currentLevelIndex;
    if (!segmentBalance || !segmentBalance->balance || segmentBalance->balance->empty()) {
        SetCurrentLevel(0, "", 0);
    } else if (data.currentLevelId.value_or("").empty()) {
        SetCurrentLevel(0, segmentBalance->balance->front().levelId.value_or(""), 0);
    } else {
        // A copy, because SetCurrentLevel writes to the field this id comes from. Progress is
        // kept, since the level is the same and only its index was unknown. An id the balance
        // lacks gives -1, which is stored and returned, so the next call searches again.
        const std::string id = *data.currentLevelId;
        SetCurrentLevel(segmentBalance->GetLevelIndexById(id), id, data.currentLevelProgress);
    }
    return Data().currentLevelIndex;
}

// Index, id and progress are written together under one save, so that they describe the same
// level.
void EventDataController::SetCurrentLevel(std::int32_t index, const std::string& id, float progress) {
    EventPersistantData& data = Data();
    data.currentLevelId = id;
    data.currentLevelIndex = index;
    data.currentLevelProgress = progress;
    (void)SaveAsync();
}

// Looks up the saved id only while the index is -1. Unlike the current level there is no fallback
// to the first level: with no id, no balance or an unknown id the result is -1.
std::int32_t EventDataController::GetLastAwardedLevelIndex(const SegmentBalance* segmentBalance) {
    EventPersistantData& data = Data();
    if (segmentBalance && data.lastAwardedLevelIndex == -1 && !data.lastAwardedLevelId.value_or("").empty()) {
        data.lastAwardedLevelIndex = segmentBalance->GetLevelIndexById(data.lastAwardedLevelId);
        (void)SaveAsync();
    }
    return Data().lastAwardedLevelIndex;
}

void EventDataController::SetLastAwardedLevel(std::int32_t index, const std::string& id) {
    Data().lastAwardedLevelIndex = index;
    Data().lastAwardedLevelId = id;
    (void)SaveAsync();
}

// ---- configuration record ----

std::shared_ptr<EventConfigDataController> EventConfigDataController::GetOrCreateController(
    localdatastorage::LocalStorage& localStorage, std::uint32_t eventId) {
    return OpenFor(Opened().configs, localStorage, ConfigsFolder, eventId);
}

// Deletes through the open controller if there is one and then drops it from the registry, so the
// next request opens a fresh record.
void EventConfigDataController::DeleteControllerAndData(localdatastorage::LocalStorage& localStorage,
                                                        std::uint32_t eventId) {
    auto& configs = Opened().configs;
    if (auto found = configs.find(eventId); found != configs.end()) {
        found->second->Delete();
        configs.erase(found);
        return;
    }
    // Nothing is open for this event, so a wrapper is made just to delete the stored data. It is
    // not initialized and does not enter the registry.
    localStorage.CreateDataWrapper<EventConfigDataController>(ConfigsFolder(), std::to_string(eventId))->Delete();
}

// Opens the record first if needed, and unlike DeleteControllerAndData leaves its controller in
// the registry.
void EventConfigDataController::DeleteDataAsync(localdatastorage::LocalStorage& localStorage, std::uint32_t eventId) {
    GetOrCreateController(localStorage, eventId)->DeleteAsync();
}

// Gives the optional parts of the configuration an empty value where they are missing; parts
// already present are not touched.
void EventConfigDataController::ValidateData(EventConfigData& data) {
    auto& meta = data.config.Meta;
    if (!meta.AnalyticsId) meta.AnalyticsId = std::string();
    if (!meta.StartConditions) meta.StartConditions.emplace();
    if (!data.config.Packages) data.config.Packages.emplace();
    if (!data.config.Awards) data.config.Awards.emplace();
    if (!data.config.SpecificConfigData) data.config.SpecificConfigData.emplace();
}

void EventConfigDataController::SetConfig(events_core::MasterConfigEvent config) {
    Data().config = std::move(config);
    (void)SaveAsync();
}

// ---- packages record ----

std::shared_ptr<EventPackagesDataController> EventPackagesDataController::GetOrCreateController(
    localdatastorage::LocalStorage& localStorage, std::uint32_t eventId) {
    return OpenFor(Opened().packages, localStorage, PackagesFolder, eventId);
}

// Covers the three package lists and the segment list. A segment list left empty here counts as no
// segments in GetSegmentBalance.
void EventPackagesDataController::ValidateData(EventPackagesPersistantData& data) {
    if (!data.packages) data.packages.emplace();
    if (!data.packagesCurrent) data.packagesCurrent.emplace();
    if (!data.packagesUpdate) data.packagesUpdate.emplace();
    if (!data.balance.segmentsBalance) data.balance.segmentsBalance.emplace();
}

// Builds a new vector from the stored entries, so changes to the result do not reach the record.
std::vector<events_core::MasterConfigEventPackage> EventPackagesDataController::Packages() {
    std::vector<events_core::MasterConfigEventPackage> result;
    if (Data().packages)
        for (const auto& package : *Data().packages) result.push_back(package.MasterConfigEventPackage());
    return result;
}

// Hands out the stored list itself, created if missing. Changes made through the reference are not
// saved by this call; the same goes for PackagesUpdate.
std::vector<events_core::MasterConfigEventPackage>& EventPackagesDataController::PackagesCurrent() {
    if (!Data().packagesCurrent) Data().packagesCurrent.emplace();
    return *Data().packagesCurrent;
}

serializer::List<events_core::MasterConfigEventPackage>& EventPackagesDataController::PackagesUpdate() {
    if (!Data().packagesUpdate) Data().packagesUpdate.emplace();
    return *Data().packagesUpdate;
}

// Replaces both lists under a single save; the separate packages list stays as it was, while
// ClearPackagesData empties all three.
void EventPackagesDataController::SetPackages(
    std::vector<events_core::MasterConfigEventPackage> newCurrentPackages,
    serializer::List<events_core::MasterConfigEventPackage> newUpdatePackages) {
    Data().packagesCurrent = std::move(newCurrentPackages);
    Data().packagesUpdate = std::move(newUpdatePackages);
    (void)SaveAsync();
}

void EventPackagesDataController::ClearPackagesData() {
    Data().packages.emplace();
    Data().packagesCurrent.emplace();
    Data().packagesUpdate.emplace();
    (void)SaveAsync();
}

// Returns a pointer into the record, or null when there is neither a stored segment nor a list to
// take one from. The segment argument counts only when picking from the list; once a segment's
// levels are stored, it is ignored.
SegmentBalance* EventPackagesDataController::GetSegmentBalance(std::uint32_t segment) {
    EventPackagesPersistantData& data = Data();
    if (data.segmentBalance.balance) {
        // Prepared once per read: every look at the event's level asks for it.
        if (!data.segmentBalance.IsPrepared) data.segmentBalance.Prepare();
        return &data.segmentBalance;
    }
    // An out-of-range segment falls back to the first: with three segments stored, 2 picks the
    // last and 5 picks segment 0.
    auto& segments = data.balance.segmentsBalance;
    if (!segments || segments->empty()) return nullptr;
    // A record of the older layout kept every segment in the balance.
    data.segmentBalance = segment < segments->size() ? (*segments)[segment] : segments->front();
    data.segmentBalance.Prepare();
    // Released only after the copy above, which reads from this list. The save then writes the
    // chosen segment without the others.
    segments.reset();
    (void)SaveAsync();
    return &Data().segmentBalance;
}

// Drops the segment list from the balance, so that only the chosen segment is kept. Pointers from
// GetSegmentBalance still point at the same member but now see the new content; references to its
// former levels no longer hold.
void EventPackagesDataController::SetBalance(EventBalance balance, SegmentBalance segmentBalance) {
    balance.segmentsBalance.reset();
    Data().balance = std::move(balance);
    Data().segmentBalance = std::move(segmentBalance);
    // Builds the groups and start items right away, unless the segment passed in was already
    // prepared.
    Data().segmentBalance.Prepare();
    (void)SaveAsync();
}

// Saves on each call, also when the value is the same.
void EventPackagesDataController::SetFlagsEnum(std::uint64_t value) {
    Data().flags = value;
    (void)SaveAsync();
}

}  // namespace event_preparation
