/*
 * Keeps track, across starts, of which package files are on disk, in two lists in data_: Registry
 * for files in use and ToUpdate for downloads that wait. Download passes a request to the
 * downloader, which calls AddToRegistry or AddToUpdate once a file has been checked, and those
 * change the lists and save them. Lookups also ask the disk, so a list entry alone does not make a
 * package downloaded. InitializeAndApplyUpdates has to run before the first download, since it
 * loads the lists and gives the downloader its callbacks.
 */
#include "modules/events_core/Core/_SubControllers/Packages/PackagesCachingController.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"

namespace events_core {

namespace {

using Reason = EventsCoreAnalytics::ExceptionReason;
const std::string kRegistryFile(Constants::Path::PackagesRegistryFile);
const std::string kRegistryKey(Constants::Errors::PackagesRegistryKey);

// UpdatedAtUnix serves as the package version, so a new timestamp means another version of the
// same type and id.
CachedPackageMeta MetaOf(const MasterConfigEventPackage& package) {
    return {package.PackageType, package.PackageId, package.UpdatedAtUnix};
}

}  // namespace

PackagesCachingController::PackagesCachingController() { CreateNewData(); }

void PackagesCachingController::InitializeAndApplyUpdates(std::shared_ptr<SubControllerNetwork> network,
                                                          std::shared_ptr<wrappers::IZellUtils> utils) {
    // The lists must be loaded before pending files can be moved, and both steps must be done
    // before the downloader starts, because its callbacks change the same lists.
    ReadData();
    ApplyUpdates();
    utils_ = utils;
    downloader_.Initialize(
        std::move(network), std::move(utils),
        [this](const MasterConfigEventPackage& p, AnalyticsEventMeta& m) { return AddToRegistry(p, m); },
        [this](const MasterConfigEventPackage& p, AnalyticsEventMeta& m) { return AddToUpdate(p, m); });
}

// Both lists must hold a value from the constructor on, because the other methods dereference them
// without a check.
void PackagesCachingController::CreateNewData() {
    data_.Registry.emplace();
    data_.ToUpdate.emplace();
}

void PackagesCachingController::ReadData() {
    PathFilesUtils::Bytes bytes;
    PathFilesUtils::Error error;
    if (!PathFilesUtils::TryGetFileBytesDownloadable(kRegistryFile, bytes, error)) {
        CreateNewData();
        return;
    }
    std::optional<PackagesCachingControllerData> parsed;
    std::optional<base::Error> failure;
    if (!PackagesCachingControllerDataGeneratedContainer::DeserializeContainerSafe(bytes, parsed, failure) || !parsed) {
        EventsCoreAnalytics::GameHandledExceptionInternal(kRegistryFile, Reason::parse_error, kRegistryKey,
                                                          failure ? failure->message : std::string());
        CreateNewData();
        return;
    }
    data_ = std::move(*parsed);
    // A file can parse and still lack a list, so the gap is filled here.
    if (!data_.Registry) data_.Registry.emplace();
    if (!data_.ToUpdate) data_.ToUpdate.emplace();
}

// Writes both lists as one file. A failure is reported but not returned: the change stays in
// memory, and the next successful save writes it.
void PackagesCachingController::SaveData() {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> failure;
    if (!EventsCoreSerializer::TrySerializeGenericStatic(data_, bytes, failure)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(kRegistryFile, Reason::write_exception, kRegistryKey,
                                                          failure ? failure->message : std::string());
        return;
    }
    PathFilesUtils::Error error;
    if (!PathFilesUtils::TrySaveFileDownloadable(kRegistryFile, bytes, error))
        EventsCoreAnalytics::GameHandledExceptionInternal(kRegistryFile, Reason::write_exception, kRegistryKey, error);
}

void PackagesCachingController::ApplyUpdates() {
    if (data_.ToUpdate->empty()) return;
    for (const auto& meta : *data_.ToUpdate) {
        std::optional<std::string> error;
        const auto from = PackagesUtils::GetPackagePathUpdate(meta);
        if (!PathFilesUtils::IsFileExistsDownloadable(from)) continue;
        if (!PathFilesUtils::TryMoveDownloadable(from, PackagesUtils::GetPackagePathSave(meta), error)) continue;
        // A pending update with no registry entry becomes one, so the moved file stays known.
        if (!PackagesUtils::UpdateRegistry(*data_.Registry, meta)) data_.Registry->push_back(meta);
    }
    // The whole list goes, entries skipped above included, so a pending update gets one try.
    data_.ToUpdate->clear();
    SaveData();
}

// Matches by type and id, and by version only when asked. With version 100 on disk and 200 in the
// config, the call gives false with the version check and true without it. meta is filled as soon
// as an entry matches, so it can hold a value although the result is false.
bool PackagesCachingController::IsPackageDownloaded(const MasterConfigEventPackage& package, bool withVersionCheck,
                                                    std::optional<CachedPackageMeta>& meta) {
    meta.reset();
    auto& registry = *data_.Registry;
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->PackageType != package.PackageType || it->PackageId != package.PackageId) continue;
        if (withVersionCheck && it->PackageVersion != package.UpdatedAtUnix) continue;
        meta = *it;
        if (PathFilesUtils::IsFileExistsDownloadable(PackagesUtils::GetPackagePathSave(*it))) return true;
        // The file is gone, so this lookup changes the registry and saves it. Erasing invalidates
        // the iterator, so the loop must not go on after it.
        registry.erase(it);
        SaveData();
        return false;
    }
    return false;
}

// Registry is searched before ToUpdate and the first equal entry decides: if its file is missing
// the result is false, but match still names the entry. Unlike IsPackageDownloaded, it leaves the
// lists untouched.
bool PackagesCachingController::IsPackageDownloadedUpdatable(const MasterConfigEventPackage& package,
                                                             std::pair<std::optional<CachedPackageMeta>, bool>& match) {
    const auto wanted = MetaOf(package);
    for (const auto& entry : *data_.Registry)
        if (entry == wanted) {
            match = {entry, false};
            return PathFilesUtils::IsFileExistsDownloadable(PackagesUtils::GetPackagePathSave(entry));
        }
    for (const auto& entry : *data_.ToUpdate)
        if (entry == wanted) {
            match = {entry, true};
            return PathFilesUtils::IsFileExistsDownloadable(PackagesUtils::GetPackagePathUpdate(entry));
        }
    match = {std::nullopt, false};
    return false;
}

void PackagesCachingController::Download(const MasterConfigEventPackage& package,
                                         EventPackageDownloadCallbackDelegate onDone,
                                         std::shared_ptr<AnalyticsEventMeta> meta, bool useColdUpdate,
                                         bool isOnNewSession) {
    std::optional<CachedPackageMeta> found;
    // With the exact version on disk, onDone runs inside this call and nothing is downloaded.
    if (IsPackageDownloaded(package, true, found)) {
        if (onDone) onDone(PackageCallbackReason::Success);
        return;
    }
    downloader_.Download(package, std::move(meta), std::move(onDone), useColdUpdate, isOnNewSession);
}

void PackagesCachingController::ForceRunLastAttempt(const MasterConfigEventPackage& package,
                                                    const AnalyticsEventMeta& meta) {
    downloader_.ForceRunLastAttempt(package, meta);
}

void PackagesCachingController::AbortDownload(const MasterConfigEventPackage& package) {
    downloader_.AbortDownload(package);
}

void PackagesCachingController::OnSessionChanged() { downloader_.OnSessionChanged(); }

// Takes a checked file into use at once. If PackagesUtils::Update fails, the registry stays as it
// was and the downloader passes the false on to its callers as Error.
bool PackagesCachingController::AddToRegistry(const MasterConfigEventPackage& package,
                                              AnalyticsEventMeta& analyticsMeta) {
    const auto meta = MetaOf(package);
    std::optional<std::string> error;
    if (!PackagesUtils::Update(meta, error)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(
            PackagesUtils::GetPackagePathUpdate(meta), Reason::write_exception,
            std::string(Constants::Errors::PackageKey) + "_" + std::to_string(analyticsMeta.EventId) + "_" +
                std::to_string(package.PackageType) + "_" + std::to_string(package.PackageId),
            error);
        return false;
    }
    // The save file is shared by every version of a type and id: one entry takes the new version.
    if (!PackagesUtils::UpdateRegistry(*data_.Registry, meta)) data_.Registry->push_back(meta);
    SaveData();
    SendSuccessAnalytics(analyticsMeta, package, false);
    return true;
}

// A package already in use keeps its file until the next start. With version 100 on disk and 200
// downloaded, ToUpdate gains 200 and the registry stays at 100 until ApplyUpdates runs. With no
// file in use, the new one is put in place at once.
bool PackagesCachingController::AddToUpdate(const MasterConfigEventPackage& package,
                                            AnalyticsEventMeta& analyticsMeta) {
    const auto meta = MetaOf(package);
    std::optional<CachedPackageMeta> current;
    if (IsPackageDownloaded(package, false, current)) {
        data_.ToUpdate->push_back(meta);
        SendSuccessAnalytics(analyticsMeta, package, true);
        SaveData();
        return true;
    }
    std::optional<std::string> error;
    if (PackagesUtils::Update(meta, error)) {
        if (!PackagesUtils::UpdateRegistry(*data_.Registry, meta)) data_.Registry->push_back(meta);
        SendSuccessAnalytics(analyticsMeta, package, false);
    } else {
        // A file that could not be put in place now is kept as pending, so the next start tries
        // again and the result is still true.
        data_.ToUpdate->push_back(meta);
        SendSuccessAnalytics(analyticsMeta, package, true);
    }
    SaveData();
    return true;
}

void PackagesCachingController::SendSuccessAnalytics(const AnalyticsEventMeta& meta,
                                                     const MasterConfigEventPackage& package, bool isUpdate) {
    // Bytes become megabytes: 5242880 gives 5.0. Without utils_ the report says 0.
    const double bytes = utils_ ? static_cast<double>(utils_->GetAvailableDiskMemoryBytes()) : 0.0;
    const float spaceMb = static_cast<float>(bytes * (1.0 / 1024.0) * (1.0 / 1024.0));
    EventsCoreAnalytics::DownloadSuccess(meta, spaceMb, static_cast<EventPackageType>(package.PackageType), isUpdate);
}

// Deletes only the file. The registry entry stays until a later IsPackageDownloaded finds the file
// missing and erases it.
void PackagesCachingController::Remove(const MasterConfigEventPackage& package) {
    std::optional<CachedPackageMeta> found;
    if (!IsPackageDownloaded(package, true, found) || !found) return;
    PathFilesUtils::Error ignored;
    PathFilesUtils::TryRemoveFileDownloadable(PackagesUtils::GetPackagePathSave(*found), ignored);
}

// Deletes the file of this exact version, pending or in use; match.second picks the path. The list
// entry stays, and ApplyUpdates skips a pending one whose file is gone.
void PackagesCachingController::RemoveUpdate(const MasterConfigEventPackage& package) {
    std::pair<std::optional<CachedPackageMeta>, bool> match;
    if (!IsPackageDownloadedUpdatable(package, match) || !match.first) return;
    PathFilesUtils::Error ignored;
    PathFilesUtils::TryRemoveFileDownloadable(match.second ? PackagesUtils::GetPackagePathUpdate(*match.first)
                                                           : PackagesUtils::GetPackagePathSave(*match.first),
                                              ignored);
}

}  // namespace events_core
