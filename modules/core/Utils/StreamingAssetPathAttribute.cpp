/*
 * Splits a value at its first comma and joins two halves again. Each half is judged separately, so
 * one may be missing while the other is found.
 */
#include "modules/core/Utils/StreamingAssetPathAttribute.hpp"

namespace core {

std::optional<std::string> StreamingAssetPathAttribute::GetPath(std::string_view value) {
    std::string path;
    if (!TryGetPath(value, path)) return std::nullopt;
    return path;
}

bool StreamingAssetPathAttribute::TryGetPath(std::string_view value, std::string& path) {
    const auto at = value.find(PathDelimiter_);
    if (at == std::string_view::npos || at == 0) {
        path.clear();
        return false;
    }
    path.assign(value.substr(0, at));
    return true;
}

bool StreamingAssetPathAttribute::TryGetGuid(std::string_view value, std::string& guid) {
    const auto at = value.find(PathDelimiter_);
    // For "a," the comma is at 1 and 1 + 1 is the size, so no guid follows.
    if (at == std::string_view::npos || at + 1 == value.size()) {
        guid.clear();
        return false;
    }
    guid.assign(value.substr(at + 1));
    return true;
}

// Nothing is escaped: path "a,b" with guid "c" reads back as "a" and "b,c".
std::string StreamingAssetPathAttribute::ValueFromPathAndGuid(std::string_view path, std::string_view guid) {
    std::string value;
    value.reserve(path.size() + 1 + guid.size());
    value.append(path).push_back(PathDelimiter_);
    value.append(guid);
    return value;
}

}  // namespace core
