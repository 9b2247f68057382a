/*
 * Opens the postcard record providers on first request and keeps them for the process: one for the
 * common record, one for the finished list and one per event id. Each GetOrCreate looks in the
 * same static holder and opens a file only when its slot is empty, so later callers share that
 * provider and the arguments they pass no longer matter. The validation hooks fill absent
 * optionals, so later code finds the lists and nested records present.
 */
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"

#include <filesystem>
#include <map>

#include "modules/core/Utils/ApplicationUtils.hpp"

namespace events_postcard {

namespace {

struct Providers {
    std::shared_ptr<PostcardCommonDataProvider> common;
    std::shared_ptr<PostcardFinishDataProvider> finish;
    std::map<std::uint32_t, std::shared_ptr<PostcardEventDataProvider>> events;
};

// Returns a reference, so assigning through it fills the shared slot. The holder has no lock of
// its own.
Providers& Opened() {
    static Providers providers;
    return providers;
}

// Afterwards the list exists and each record in it has an analytics id, if only an empty one, and
// a packages record. Avatars may stay absent.
void Repair(std::optional<serializer::List<PostcardEventMetaData>>& events) {
    if (!events) events.emplace();
    for (PostcardEventMetaData& event : *events) {
        if (!event.AnalyticsId) event.AnalyticsId = std::string();
        // A record stored without its packages is read as having none downloaded, so selection
        // fetches them again and the next write succeeds.
        if (!event.PackagesData) event.PackagesData.emplace();
    }
}

template <class P>
std::shared_ptr<P> Open(localdatastorage::LocalStorage& storage, const std::string& folder, const std::string& file,
                        const std::shared_ptr<wrappers::IZellAppController>& appController) {
    const std::string fullPath = (std::filesystem::path(folder) / file).string();
    auto provider = storage.CreateDataWrapper<P>(folder, file);
    // Runs before the provider is handed out, so a failed read can already report its path and
    // subject.
    provider->Initialize(fullPath, P::Subject, appController);
    return provider;
}

}  // namespace

std::string PostcardFiles::Folder() { return (core::ApplicationUtils::OpsSaveDirectory() / ModuleDirectory).string(); }

std::string PostcardFiles::ReportedPath(const std::string& fullPath) {
    const std::string root = core::ApplicationUtils::PersistentDirectory().string();
    // Only a leading match is replaced: with root "/data/app", "/data/app/x" becomes
    // "_persistentDataPath/x". An empty root would match any path, so it is tested first.
    if (root.empty() || fullPath.compare(0, root.size(), root) != 0) return fullPath;
    return "_persistentDataPath" + fullPath.substr(root.size());
}

std::shared_ptr<PostcardCommonDataProvider> PostcardCommonDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController) {
    auto& common = Opened().common;
    if (!common)
        common = Open<PostcardCommonDataProvider>(storage, PostcardFiles::Folder(), PostcardFiles::CommonFile,
                                                  appController);
    return common;
}

void PostcardCommonDataProvider::ValidateDataAfterRead(PostcardCommonData& data) {
    Repair(data.CachedEvents);
    Repair(data.PreRemovedEvents);
}

std::shared_ptr<PostcardFinishDataProvider> PostcardFinishDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController) {
    auto& finish = Opened().finish;
    if (!finish)
        finish = Open<PostcardFinishDataProvider>(storage, PostcardFiles::Folder(), PostcardFiles::FinishFile,
                                                  appController);
    return finish;
}

void PostcardFinishDataProvider::ValidateDataAfterRead(PostcardFinishData& data) { Repair(data.FinishedEvents); }

std::shared_ptr<PostcardEventDataProvider> PostcardEventDataProvider::GetOrCreate(
    localdatastorage::LocalStorage& storage, std::uint32_t eventId,
    const std::shared_ptr<wrappers::IZellAppController>& appController) {
    // A new id gets an empty slot here, which is then filled in place. Event 42 is stored as file
    // "42" in the progresses folder.
    auto& provider = Opened().events[eventId];
    if (!provider) {
        const std::string folder =
            (std::filesystem::path(PostcardFiles::Folder()) / PostcardFiles::ProgressesFolder).string();
        provider = Open<PostcardEventDataProvider>(storage, folder, std::to_string(eventId), appController);
    }
    return provider;
}

void PostcardEventDataProvider::SetOnboarding(std::uint32_t value) {
    // Replaces the whole word, so the caller must pass the step byte and the slide byte together.
    Data().Onboarding = value;
    (void)WriteAsync();
}

void PostcardEventDataProvider::ValidateDataAfterRead(PostcardEventData& data) {
    // Writing an absent nested record fails, so the progress must exist before the next save.
    if (!data.ProgressData) data.ProgressData.emplace();
}

void ResetPostcardProvidersForTests() { Opened() = Providers{}; }

}  // namespace events_postcard
