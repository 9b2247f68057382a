#pragma once

#include <string>
#include <string_view>

namespace localdatastorage {

// A record path split into its folder and its file name.
struct PathData {
    std::string FullPath;
    std::string PathToDirectory;
    std::string FileName;

    bool IsEmpty() const noexcept { return FullPath.empty(); }
};

class PathProcessor {
public:
    // False (and an empty value) for an empty path, a path without a folder, and a file name
    // that is not one plain path component: "." or "..", or with a wildcard, a separator or a
    // control character. Names come from server data, so they must never reach beyond their
    // folder or widen a listing.
    [[nodiscard]] static bool TryCreatePathData(std::string_view fullPath, PathData& pathData);

    // Whether `name` can be a record's file name on its own (see above).
    static bool IsValidFileName(std::string_view name);
};

}  // namespace localdatastorage
