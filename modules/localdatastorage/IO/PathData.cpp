/*
 * Splits a record path at its last slash and accepts it only when what follows is one plain file
 * name.
 */
#include "modules/localdatastorage/IO/PathData.hpp"

namespace localdatastorage {

bool PathProcessor::IsValidFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 name are negative and would pass
        // for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '/' || c == '\\' || c == '*' || c == '?' || c == '[' || c == ']') return false;
    }
    return true;
}

bool PathProcessor::TryCreatePathData(std::string_view fullPath, PathData& pathData) {
    pathData = {};
    const auto slash = fullPath.find_last_of('/');
    if (fullPath.empty() || slash == std::string_view::npos) return false;
    std::string_view directory = fullPath.substr(0, slash);
    const std::string_view fileName = fullPath.substr(slash + 1);
    if (!IsValidFileName(fileName)) return false;
    // For "/save" the slash is at 0 and leaves an empty folder, so the root is named explicitly.
    if (directory.empty()) directory = "/";
    pathData.FullPath.assign(fullPath);
    pathData.PathToDirectory.assign(directory);
    pathData.FileName.assign(fileName);
    return true;
}

}  // namespace localdatastorage
