#pragma once

#include <utility>

#include "game/Game/Balance/BotConfig.hpp"
#include "game/Game/Bot/BotType.hpp"
#include "game/Game/Grid/GameGrid.hpp"

namespace game {

// The opponent of one match: its strength over the match grid.
class BotData {
public:
    BotData(BotConfig botConfig, const GameGrid& grid) : _botConfig(botConfig), _grid(&grid) {}

    BotType Type() const { return _botConfig.BotType; }

    // The score band as fractions of the best score (min, max): the config's percents / 100
    // for Easy, Medium and Hard, (0.5, 0.5) for Custom; another type is an argument-out-of-range
    // error.
    std::pair<float, float> MovePercentageRange() const;

private:
    BotConfig _botConfig;
    const GameGrid* _grid;
};

}  // namespace game
