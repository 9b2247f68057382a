#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Marks, in editor data, a string field whose value is "path,guid". The separator is the first
// ','; the helpers below read and build such values.
class StreamingAssetPathAttribute {
public:
    static constexpr char PathDelimiter_ = ',';

    // The text before the first ',' when that ',' is not the first character; else nothing.
    static std::optional<std::string> GetPath(std::string_view value);
    // As `GetPath`; on false `path` is left empty.
    [[nodiscard]] static bool TryGetPath(std::string_view value, std::string& path);
    // The text after the first ',' when there is one and it is not the last character; on
    // false `guid` is left empty.
    [[nodiscard]] static bool TryGetGuid(std::string_view value, std::string& guid);
    static std::string ValueFromPathAndGuid(std::string_view path, std::string_view guid);
};

}  // namespace core
