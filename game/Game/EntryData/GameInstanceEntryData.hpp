#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/Bot/BotType.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/PlayerType.hpp"

namespace game {

struct GameInstanceData;

// A saved match decoded for the match setup; the default value is the empty one (a new match).
struct GameInstanceEntryData {
    bool HasEntryData = false;
    game::LevelKey LevelKey;
    std::uint16_t UserScore = 0;
    std::uint16_t OpponentScore = 0;
    std::vector<std::uint8_t> UserHand;
    PlayerType LastMovePlayer = PlayerType::User;
    std::vector<GridPosition> OpenedPositions;
    std::vector<GridPosition> LastMove;
    std::vector<GridPosition> PreSubmitLetters;
    game::BotType BotType = game::BotType::Easy;

    GameInstanceEntryData() = default;
    explicit GameInstanceEntryData(const GameInstanceData& data);

    static GameInstanceEntryData Empty() { return {}; }
};

}  // namespace game
