#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// One byte in the saved and catalog records.
enum class LevelDifficulty : std::uint8_t {
    Undefined = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
    Expert = 4,
    Evil = 5,
    Extreme = 6
};

std::string_view ToString(LevelDifficulty difficulty) noexcept;
// The member name, as the settings assets write it.
std::optional<LevelDifficulty> ParseLevelDifficulty(std::string_view name) noexcept;

}  // namespace game
