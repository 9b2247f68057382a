/*
 * Builds the relative and full paths of package files and promotes a downloaded update to the
 * current file. Names are pure functions of type, id and version, so the writer and the reader of
 * a file agree on its place without storing a path. The meta overloads and the Full variants go
 * through the plain ones, which keeps each naming rule in one spot. Both Update forms move the
 * update file to the save path; only the list form also touches the registry.
 */
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"

#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

namespace events_core {

// Type 3 with id 41 ends in "3_41". The version is left out, so a newer version lands on the same
// path as the older one.
std::string PackagesUtils::GetPackagePathSave(std::uint32_t packageType, std::uint32_t packageId) {
    return (std::filesystem::path(Constants::Path::PackagesDirectorySave) /
            (std::to_string(packageType) + "_" + std::to_string(packageId)))
        .string();
}

std::string PackagesUtils::GetPackagePathSave(const CachedPackageMeta& meta) {
    return GetPackagePathSave(meta.PackageType, meta.PackageId);
}

// filePath has to be relative: operator/ drops the left side when the right side is absolute, and
// the root would be lost.
std::filesystem::path PackagesUtils::GetPackagePathSaveFull(const std::string& filePath) {
    return PathFilesUtils::GetRootDirectoryDownloadable() / filePath;
}

std::filesystem::path PackagesUtils::GetPackagePathSaveFull(std::uint32_t packageType, std::uint32_t packageId) {
    return GetPackagePathSaveFull(GetPackagePathSave(packageType, packageId));
}

// Type 3, id 41, version 6 ends in "3_41_6", so updates of different versions can lie side by
// side.
std::string PackagesUtils::GetPackagePathUpdate(std::uint32_t packageType, std::uint32_t packageId,
                                                std::uint32_t packageVersion) {
    return (std::filesystem::path(Constants::Path::PackagesDirectoryUpdate) /
            (std::to_string(packageType) + "_" + std::to_string(packageId) + "_" + std::to_string(packageVersion)))
        .string();
}

std::string PackagesUtils::GetPackagePathUpdate(const CachedPackageMeta& meta) {
    return GetPackagePathUpdate(meta.PackageType, meta.PackageId, meta.PackageVersion);
}

std::filesystem::path PackagesUtils::GetPackagePathUpdateFull(std::uint32_t packageType, std::uint32_t packageId,
                                                              std::uint32_t packageVersion) {
    return PathFilesUtils::GetRootDirectoryDownloadable() /
           GetPackagePathUpdate(packageType, packageId, packageVersion);
}

bool PackagesUtils::Update(const CachedPackageMeta& meta, std::optional<std::string>& error) {
    const auto from = GetPackagePathUpdate(meta);
    // Checked first so that a missing update gets its own error text; the save file is not touched
    // in that case.
    if (!PathFilesUtils::IsFileExistsDownloadable(from)) {
        error = std::string(PathFilesUtils::FileForMoveNotExists);
        return false;
    }
    return PathFilesUtils::TryMoveDownloadable(from, GetPackagePathSave(meta), error);
}

void PackagesUtils::Update(const std::vector<CachedPackageMeta>& toUpdate, std::vector<CachedPackageMeta>& registry) {
    for (const auto& meta : toUpdate) {
        std::optional<std::string> error;
        // The registry changes only after the move has succeeded. A missing file or a failed move
        // leaves the entry at its old version, and the loop goes on with the next update.
        if (PathFilesUtils::IsFileExistsDownloadable(GetPackagePathUpdate(meta)) &&
            PathFilesUtils::TryMoveDownloadable(GetPackagePathUpdate(meta), GetPackagePathSave(meta), error))
            UpdateRegistry(registry, meta);
    }
}

// Type and id together identify a package; the version takes no part in the match. An entry 3_41
// at version 5 met by a meta of version 6 becomes 6, and its other fields stay as they were.
bool PackagesUtils::UpdateRegistry(std::vector<CachedPackageMeta>& registry, const CachedPackageMeta& newMeta) {
    for (auto& entry : registry)
        if (entry.PackageId == newMeta.PackageId && entry.PackageType == newMeta.PackageType) {
            entry.PackageVersion = newMeta.PackageVersion;
            return true;
        }
    return false;
}

}  // namespace events_core
