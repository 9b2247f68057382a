#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qgas {

// Where the client's cache lives: "<persistent data>/qgas_cache/".
class CachePaths {
public:
    CachePaths() = delete;

    static constexpr std::string_view CachedFolderPath = "/qgas_cache/";
    static constexpr std::string_view QuorvantaMetaFormat = ".qvm";
    static constexpr std::string_view CoordCacheFileName = "coord";
    static constexpr std::string_view MigratedFlagName = "migrated_to_binary";

    // The engine's persistent data path.
    static std::filesystem::path PathPrefix();
    static std::filesystem::path PathToCacheFolder();
    // `fileName` under the cache folder; none (reported as invalid_value with the name) when the
    // name would leave the folder.
    static std::optional<std::filesystem::path> GetPathToCachedFile(std::string_view fileName);
    static std::optional<std::filesystem::path> GetPathToCachedFile(const std::filesystem::path& folder,
                                                                    std::string_view fileName);
    static std::filesystem::path GetMetaPath(const std::filesystem::path& resourcePath);
    // The file name of a meta path without ".qvm".
    static std::string GetResourceIdByMetaPath(const std::filesystem::path& metaPath);
};

}  // namespace qgas
