#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"
#include "engine/core/JsonInteger.hpp"

namespace engine {

// Every float read from a content, settings or save file goes through here. The library's own
// get<float>() turns a number past float's range (1e39) into infinity, which is written back as
// null and read again as something else.

// `value` as a float: any number, whole or not, within float's range. Fails, naming `name`, when
// it is no number (a text, a flag, null) or lies past that range.
template <JsonDocument Json>
[[nodiscard]] base::Result<float> JsonFloat(const Json& value, std::string_view name) {
    if (value.is_number()) {
        const double wide = value.template get<double>();
        if (std::isfinite(wide) && std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))
            return static_cast<float>(wide);
    }
    return base::Fail("\"" + std::string(name) + "\" must be a number from -3.4e38 to 3.4e38");
}

// The member `key` of `object` the same way; a missing member fails.
template <JsonDocument Json>
[[nodiscard]] base::Result<float> JsonMemberFloat(const Json& object, std::string_view key) {
    const std::string name(key);
    if (!object.is_object() || !object.contains(name)) return base::Fail("\"" + name + "\" is missing");
    return JsonFloat(object.at(name), key);
}

// The member `key` of `object`, or `fallback` when it is absent.
template <JsonDocument Json>
[[nodiscard]] base::Result<float> JsonMemberFloatOr(const Json& object, std::string_view key, float fallback) {
    const std::string name(key);
    if (!object.is_object() || !object.contains(name)) return fallback;
    return JsonFloat(object.at(name), key);
}

}  // namespace engine
