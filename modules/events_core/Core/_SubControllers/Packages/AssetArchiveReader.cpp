/*
 * Opens a stored package's archive from its save file for one question and lets it go again. The
 * existence check here and the asset loading in the header both go through LoadArchive, which
 * turns a missing file or a failed open into null. Callers therefore need only one null check.
 */
#include "modules/events_core/Core/_SubControllers/Packages/AssetArchiveReader.hpp"

#include <system_error>
#include <vector>

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"

namespace events_core {

bool AssetArchiveReader::TryCheckResourcesExists(std::uint32_t packageType, std::uint32_t packageId,
                                                 std::uint32_t eventId, std::map<std::string, bool>& resources) {
    return TryCheckResourcesExistsReal(packageType, packageId, eventId, resources);
}

bool AssetArchiveReader::TryCheckResourcesExistsReal(std::uint32_t packageType, std::uint32_t packageId,
                                                     std::uint32_t eventId, std::map<std::string, bool>& resources) {
    auto archive = LoadArchive(packageType, packageId, eventId);
    if (!archive) return false;
    std::vector<std::string> keys;
    keys.reserve(resources.size());
    // The keys are copied first so that the map is not written while it is being walked. With {a:
    // false, b: true} and an archive holding only a, the map ends as {a: true, b: false}.
    for (const auto& [key, _] : resources) keys.push_back(key);
    for (const auto& key : keys) resources[key] = archive->Contains(key);
    // Only booleans leave this method, so it passes true here, where LoadResource passes false to
    // keep its asset alive.
    archive->Unload(true);
    return true;
}

std::shared_ptr<qvr::QvrAssetArchive> AssetArchiveReader::LoadArchive(std::uint32_t packageType,
                                                                      std::uint32_t packageId, std::uint32_t eventId) {
    const auto path = PackagesUtils::GetPackagePathSaveFull(packageType, packageId);
    std::error_code ec;
    // With the error code overload a failed file query reads as false instead of throwing, and
    // null is returned without a report.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto loaded = qvr::QvrAssetArchive::LoadFromFile(path);
    if (!loaded) {
        // The ids in the subject run event, type, package, unlike the parameter order: type 2,
        // package 31, event 7 ends in "_7_2_31".
        EventsCoreAnalytics::GameHandledExceptionInternal(
            path.string(), EventsCoreAnalytics::ExceptionReason::read_exception,
            std::string(Constants::Errors::PackageKey) + "_" + std::to_string(eventId) + "_" +
                std::to_string(packageType) + "_" + std::to_string(packageId),
            loaded.error().message);
        return nullptr;
    }
    return *loaded;
}

}  // namespace events_core
