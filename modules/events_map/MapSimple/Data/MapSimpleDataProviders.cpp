/*
 * Hands out the process-wide record providers: one for the common record, one for the finish
 * record and one for each event id. A provider is opened on its first request and kept in a single
 * function-local static, from which later requests return it. The validation hooks then make the
 * stored lists fit for use by filling in absent lists and analytics ids.
 */
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"

#include <filesystem>

#include "modules/core/Utils/ApplicationUtils.hpp"

namespace events_map {

namespace {

struct Providers {
    std::shared_ptr<MapSimpleCommonDataProvider> common;
    std::shared_ptr<MapSimpleFinishDataProvider> finish;
    std::map<std::uint32_t, std::shared_ptr<MapSimpleEventDataProvider>> events;
};

// Returned by mutable reference, so callers fill the slots in place and the test reset can replace
// them together.
Providers& Opened() {
    static Providers providers;
    return providers;
}

// An absent list becomes an empty one and an absent id an empty string, so later code can go
// through both without checking. Ids already present are kept.
void FillAbsentAnalyticsIds(std::optional<serializer::List<MapSimpleEventMetaData>>& events) {
    if (!events) events.emplace();
    for (MapSimpleEventMetaData& event : *events)
        if (!event.AnalyticsId) event.AnalyticsId = std::string();
}

// A plain file from before the rotating copies is moved into them before the first read.
template <class P>
std::shared_ptr<P> Open(localdatastorage::LocalStorage& storage, const std::string& folder, const std::string& file,
                        const std::shared_ptr<wrappers::IZellAppController>& appController) {
    const std::string fullPath = (std::filesystem::path(folder) / file).string();
    // With the error_code overload a failed check yields false instead of throwing, so an
    // unreadable path just skips the migration.
    std::error_code error;
    if (std::filesystem::is_regular_file(fullPath, error))
        (void)storage.GetMigration().TryMigrate(
            localdatastorage::MigrationInfo{file, folder, std::vector<std::string>{fullPath}});
    auto provider = storage.CreateDataWrapper<P>(folder, file);
    // Gives the provider the path and subject that its failure reports carry, so it must come
    // before the provider is handed out.
    provider->Initialize(fullPath, P::Subject, appController);
    return provider;
}

}  // namespace

std::string MapSimpleFiles::Folder() { return (core::ApplicationUtils::OpsSaveDirectory() / ModuleDirectory).string(); }

std::shared_ptr<MapSimpleCommonDataProvider> MapSimpleCommonDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController) {
    auto& common = Opened().common;
    if (!common)
        common = Open<MapSimpleCommonDataProvider>(storage, MapSimpleFiles::Folder(), MapSimpleFiles::CommonFile,
                                                   appController);
    return common;
}

void MapSimpleCommonDataProvider::ValidateDataAfterRead(MapSimpleCommonData& data) {
    FillAbsentAnalyticsIds(data.CachedEvents);
    FillAbsentAnalyticsIds(data.PreRemovedEvents);
}

std::shared_ptr<MapSimpleFinishDataProvider> MapSimpleFinishDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController) {
    auto& finish = Opened().finish;
    if (!finish)
        finish = Open<MapSimpleFinishDataProvider>(storage, MapSimpleFiles::Folder(), MapSimpleFiles::FinishFile,
                                                   appController);
    return finish;
}

void MapSimpleFinishDataProvider::ValidateDataAfterRead(MapSimpleFinishData& data) {
    FillAbsentAnalyticsIds(data.FinishedEvents);
}

std::shared_ptr<MapSimpleEventDataProvider> MapSimpleEventDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, std::uint32_t eventId,
    const std::shared_ptr<wrappers::IZellAppController>& appController) {
    // For a new id operator[] inserts a null slot, and the reference lets the branch below fill it
    // in place.
    auto& provider = Opened().events[eventId];
    if (!provider) {
        // Event 7, for example, is stored as "7" in the progresses folder.
        const std::string folder =
            (std::filesystem::path(MapSimpleFiles::Folder()) / MapSimpleFiles::ProgressesFolder).string();
        provider = Open<MapSimpleEventDataProvider>(storage, folder, std::to_string(eventId), appController);
    }
    return provider;
}

void MapSimpleEventDataProvider::SetOnboarding(std::uint32_t value) {
    Data().Onboarding = value;
    (void)WriteAsync();
}

// Drops only the references held here. A provider that somebody else still holds lives on beside
// the one opened next.
void ResetMapSimpleProvidersForTests() { Opened() = Providers{}; }

}  // namespace events_map
