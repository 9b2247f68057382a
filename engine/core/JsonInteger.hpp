#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"

namespace engine {

// Every integer read from a content or settings file goes through here. The library's own
// get<int>() wraps a value that does not fit (4294967297 reads as 1) and truncates a fraction, so
// a damaged file could pass a range check with a value it never held.

// The documents these helpers read: nlohmann::json and its insertion-ordered sibling.
template <class Json>
concept JsonDocument = std::same_as<Json, nlohmann::json> || std::same_as<Json, nlohmann::ordered_json>;

// `value` as a T from `min` to `max`. Fails, naming `name`, when it is not an integer (a
// fraction, a text, a flag, null) or lies outside the range.
template <std::integral T, JsonDocument Json>
    requires(!std::same_as<T, bool>)
[[nodiscard]] base::Result<T> JsonInteger(const Json& value, std::string_view name,
                                          T min = std::numeric_limits<T>::min(),
                                          T max = std::numeric_limits<T>::max()) {
    const auto fits = [&](auto wide) { return std::cmp_greater_equal(wide, min) && std::cmp_less_equal(wide, max); };
    if (value.is_number_unsigned()) {
        const auto wide = value.template get<std::uint64_t>();
        if (fits(wide)) return static_cast<T>(wide);
    } else if (value.is_number_integer()) {
        const auto wide = value.template get<std::int64_t>();
        if (fits(wide)) return static_cast<T>(wide);
    }
    return base::Fail("\"" + std::string(name) + "\" must be an integer from " + std::to_string(+min) + " to " +
                      std::to_string(+max));
}

// The member `key` of `object` the same way; a missing member fails.
template <std::integral T, JsonDocument Json>
    requires(!std::same_as<T, bool>)
[[nodiscard]] base::Result<T> JsonMemberInteger(const Json& object, std::string_view key,
                                                T min = std::numeric_limits<T>::min(),
                                                T max = std::numeric_limits<T>::max()) {
    const std::string name(key);
    if (!object.is_object() || !object.contains(name)) return base::Fail("\"" + name + "\" is missing");
    return JsonInteger<T>(object.at(name), key, min, max);
}

// The member `key` of `object`, or `fallback` when it is absent.
template <std::integral T, JsonDocument Json>
    requires(!std::same_as<T, bool>)
[[nodiscard]] base::Result<T> JsonMemberIntegerOr(const Json& object, std::string_view key, T fallback,
                                                  T min = std::numeric_limits<T>::min(),
                                                  T max = std::numeric_limits<T>::max()) {
    const std::string name(key);
    if (!object.is_object() || !object.contains(name)) return fallback;
    return JsonInteger<T>(object.at(name), key, min, max);
}

// For readers that report their failures by throwing: the value, or std::invalid_argument with
// the failure's message after `where` (the entry it belongs to), when given.
template <class T>
T ValueOrThrow(base::Result<T> result, std::string_view where = {}) {
    if (!result)
        throw std::invalid_argument(where.empty() ? result.error().message
                                                  : std::string(where) + ": " + result.error().message);
    return *std::move(result);
}

}  // namespace engine
