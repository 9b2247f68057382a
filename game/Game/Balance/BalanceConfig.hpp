#pragma once

#include "game/Game/Balance/BotsConfig.hpp"
#include "game/Game/Balance/RulesConfig.hpp"

namespace game {

// The balance of one match; the built-in defaults are its only source.
struct BalanceConfig {
    game::BotsConfig BotsConfig;
    game::RulesConfig RulesConfig;

    static BalanceConfig CreateDefault() {
        return {game::BotsConfig::CreateDefault(), game::RulesConfig::CreateDefault()};
    }
};

}  // namespace game
