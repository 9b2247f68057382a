#pragma once

#include <vector>

#include "game/Game/Balance/BotConfig.hpp"

namespace game {

class BotsConfig {
public:
    // Easy 10-30, Medium 40-50, Hard 50-80, in this order.
    static BotsConfig CreateDefault();

    std::vector<BotConfig> DefaultBotsConfigs;

    // The first entry of that type; the first entry of all when there is none (so `Custom`,
    // which has no entry, plays as Easy). An empty list is an invalid-operation error.
    const BotConfig& GetBotConfig(BotType difficulty) const;
};

}  // namespace game
