/*
 * Builds the paths of the cache's files and turns a meta path back into a file name. A name given
 * by a caller goes through Resolve, and a refused one yields no path and a report, so callers must
 * test the result.
 */
#include "modules/qgas/Cache/CachePaths.hpp"

#include "engine/core/Application.hpp"
#include "modules/qgas/Analytics.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/qvcs/QVCSPaths.hpp"

namespace qgas {

std::filesystem::path CachePaths::PathPrefix() { return engine::Application::PersistentDataPath(); }

std::filesystem::path CachePaths::PathToCacheFolder() { return PathPrefix() / "qgas_cache"; }

std::optional<std::filesystem::path> CachePaths::GetPathToCachedFile(std::string_view fileName) {
    return GetPathToCachedFile(PathToCacheFolder(), fileName);
}

std::optional<std::filesystem::path> CachePaths::GetPathToCachedFile(const std::filesystem::path& folder,
                                                                     std::string_view fileName) {
    auto path = qvcs::QVCSPaths::Resolve(folder, fileName);
    if (!path)
        Analytics::SendGameHandledExceptionMainTread(Constants::ModuleName, GameHandledException::invalid_value,
                                                     std::string(fileName),
                                                     "The file name does not name a file in the cache folder");
    return path;
}

std::filesystem::path CachePaths::GetMetaPath(const std::filesystem::path& resourcePath) {
    std::filesystem::path meta = resourcePath;
    // Appends to the whole name and keeps its extension: "maps/a.png" becomes "maps/a.png.qvm",
    // beside the resource.
    meta += QuorvantaMetaFormat;
    return meta;
}

// Keeps the last path component alone, so "maps/a.png.qvm" gives "a.png" without its folder; a
// name lacking the suffix comes back unchanged.
std::string CachePaths::GetResourceIdByMetaPath(const std::filesystem::path& metaPath) {
    std::string name = metaPath.filename().string();
    if (name.ends_with(QuorvantaMetaFormat)) name.resize(name.size() - QuorvantaMetaFormat.size());
    return name;
}

}  // namespace qgas
