#pragma once

#include <cstdint>

namespace game {

// The outcome of a match from the user's side; the values are part of the saved and analytics
// formats.
enum class MatchResult : std::int32_t {
    None = 0,
    Win = 1,
    Loss = 2,
    Draw = 3,
};

}  // namespace game
