#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {

// Where package files live under the downloadable root: the current file of a package in
// "packages-save/<type>_<id>", every download and pending update in
// "packages-update/<type>_<id>_<version>". Relative paths unless named Full.
class PackagesUtils {
public:
    PackagesUtils() = delete;

    static std::string GetPackagePathSave(std::uint32_t packageType, std::uint32_t packageId);
    static std::string GetPackagePathSave(const CachedPackageMeta& meta);
    static std::filesystem::path GetPackagePathSaveFull(const std::string& filePath);
    static std::filesystem::path GetPackagePathSaveFull(std::uint32_t packageType, std::uint32_t packageId);
    static std::string GetPackagePathUpdate(std::uint32_t packageType, std::uint32_t packageId,
                                            std::uint32_t packageVersion);
    static std::string GetPackagePathUpdate(const CachedPackageMeta& meta);
    static std::filesystem::path GetPackagePathUpdateFull(std::uint32_t packageType, std::uint32_t packageId,
                                                          std::uint32_t packageVersion);

    // Moves the meta's update file over its save file.
    static bool Update(const CachedPackageMeta& meta, std::optional<std::string>& error);
    // Moves every pending update whose file exists and sets its registry entry's version.
    static void Update(const std::vector<CachedPackageMeta>& toUpdate, std::vector<CachedPackageMeta>& registry);
    // The first entry of that type and id takes the new version; nothing when there is none.
    static bool UpdateRegistry(std::vector<CachedPackageMeta>& registry, const CachedPackageMeta& newMeta);
};

}  // namespace events_core
