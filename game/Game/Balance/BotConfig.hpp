#pragma once

#include <cstdint>

#include "game/Game/Bot/BotType.hpp"

namespace game {

// One strength of the bot: the band of its moves' scores, in whole percent of the best score
// available to it.
struct BotConfig {
    game::BotType BotType = game::BotType::Easy;
    std::uint8_t BestScorePercentMin = 0;
    std::uint8_t BestScorePercentMax = 0;

    friend bool operator==(const BotConfig&, const BotConfig&) = default;
};

}  // namespace game
