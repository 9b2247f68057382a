#pragma once

#include <cstdint>

namespace game {

// The two sides of a match; the values are part of the saved and analytics formats.
enum class PlayerType : std::int32_t {
    User = 0,
    Opponent = 1,
};

class PlayerTypeExtensions {
public:
    PlayerTypeExtensions() = delete;

    // The other side; any value but the two sides is an argument error ("Unknown PlayerType").
    static PlayerType GetOpposite(PlayerType playerType);
};

}  // namespace game
