#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"

namespace devserver {

// Whole numbers of the fixtures and state files the services read. A number its field cannot hold
// (past its range, negative for an unsigned one, a fraction) throws std::invalid_argument naming
// it, as a missing one throws, so the file is refused whole rather than read wrapped or cut.

template <std::integral T>
T FixtureInteger(const nlohmann::json& value, std::string_view name) {
    return engine::ValueOrThrow(engine::JsonInteger<T>(value, name));
}

template <std::integral T>
T FixtureMember(const nlohmann::json& object, std::string_view key) {
    return engine::ValueOrThrow(engine::JsonMemberInteger<T>(object, key));
}

template <std::integral T>
std::vector<T> FixtureIntegers(const nlohmann::json& list, std::string_view name) {
    if (!list.is_array()) throw std::invalid_argument("\"" + std::string(name) + "\" must be a list");
    std::vector<T> numbers;
    for (const auto& value : list) numbers.push_back(FixtureInteger<T>(value, name));
    return numbers;
}

}  // namespace devserver
