/*
 * Builds the default strength table and finds an entry by scanning it in order, with the front
 * entry as the fallback, so the table's order matters.
 */
#include "game/Game/Balance/BotsConfig.hpp"

#include "base/Exceptions.hpp"

namespace game {

BotsConfig BotsConfig::CreateDefault() {
    BotsConfig config;
    config.DefaultBotsConfigs = {
        {BotType::Easy, 10, 30},
        {BotType::Medium, 40, 50},
        {BotType::Hard, 50, 80},
    };
    return config;
}

const BotConfig& BotsConfig::GetBotConfig(BotType difficulty) const {
    for (const BotConfig& config : DefaultBotsConfigs)
        if (config.BotType == difficulty) return config;
    // An empty list falls through the loop to here; front() on an empty vector would be undefined
    // behaviour.
    if (DefaultBotsConfigs.empty()) throw base::InvalidOperationException("There are no bot configs.");
    return DefaultBotsConfigs.front();
}

}  // namespace game
