#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "base/Result.hpp"

namespace core::detail {

// Compact text; text that is not valid UTF-8 is written with U+FFFD instead of failing.
std::string WriteCompactJson(const nlohmann::json& value);
// Parsing with the library's errors turned into a failed result.
[[nodiscard]] base::Result<nlohmann::json> ParseJsonText(std::string_view json);

}  // namespace core::detail
