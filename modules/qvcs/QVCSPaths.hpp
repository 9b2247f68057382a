#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace qvcs {

// Relative paths come from callers and, through other modules, from servers: only plain
// "/"-joined segments are accepted, so a path can never name a file outside the cache folder.
class QVCSPaths {
public:
    QVCSPaths() = delete;

    // Non-empty segments joined by "/", none "." or "..", no leading "/", no backslash, NUL or
    // drive letter.
    static bool IsSafeRelativePath(std::string_view relativePath);
    // `folder / relativePath` when the path is safe and stays under the folder; none otherwise.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                        std::string_view relativePath);
    // https, or plain http to a loopback host: a CDN on any other scheme is never asked.
    static bool IsAllowedCdnBase(std::string_view base);
};

}  // namespace qvcs
