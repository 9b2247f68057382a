/*
 * Turns the configured whole percents into fractions, so a 10 to 30 band becomes 0.1 to 0.3.
 */
#include "game/Game/Bot/BotData.hpp"

#include "base/Exceptions.hpp"

namespace game {

std::pair<float, float> BotData::MovePercentageRange() const {
    switch (_botConfig.BotType) {
        case BotType::Easy:
        case BotType::Medium:
        case BotType::Hard:
            return {static_cast<float>(_botConfig.BestScorePercentMin) / 100.0f,
                    static_cast<float>(_botConfig.BestScorePercentMax) / 100.0f};
        case BotType::Custom: return {0.5f, 0.5f};
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    throw base::ArgumentOutOfRangeException("BotType");
}

}  // namespace game
