#pragma once

#include <cstdint>

namespace game {

// The opponent's strength; the values are part of the saved and analytics formats.
enum class BotType : std::int32_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Custom = 3,
};

}  // namespace game
