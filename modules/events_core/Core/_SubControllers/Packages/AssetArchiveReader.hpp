#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace events_core {

// Reads packages stored as asset archives. The archive is opened from its save file for each call
// and let go right after, so no archive stays loaded between calls.
class AssetArchiveReader {
public:
    // Sets each key to whether the archive holds an asset of that name; false (map untouched)
    // when the package is not on disk or does not open.
    bool TryCheckResourcesExists(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t eventId,
                                 std::map<std::string, bool>& resources);
    bool TryCheckResourcesExistsReal(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t eventId,
                                     std::map<std::string, bool>& resources);

    // The first asset of type T, or the one of that name; null when absent.
    template <class T>
    std::shared_ptr<T> GetResource(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t eventId,
                                   const std::optional<std::string>& name = std::nullopt) {
        return LoadResource<T>(packageType, packageId, eventId, name);
    }
    template <class T>
    std::shared_ptr<T> LoadResource(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t eventId,
                                    const std::optional<std::string>& name = std::nullopt) {
        auto archive = LoadArchive(packageType, packageId, eventId);
        if (!archive) return nullptr;
        std::shared_ptr<T> value =
            name ? PackageAssetLoader<T>::Named(*archive, *name) : PackageAssetLoader<T>::First(*archive);
        // What was loaded stays alive with its holder.
        archive->Unload(false);
        return value;
    }

    // Null when the save file is missing; a file that does not open is reported and null.
    std::shared_ptr<qvr::QvrAssetArchive> LoadArchive(std::uint32_t packageType, std::uint32_t packageId,
                                                      std::uint32_t eventId);
};

}  // namespace events_core
