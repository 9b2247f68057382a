#pragma once

#include <cstdint>

namespace game {

// The points of the scoring rules.
struct RulesConfig {
    std::int32_t ScoreForCorrectLetter = 0;
    std::int32_t ScoreForIncorrectLetter = 0;
    // Per row, column or sector that a correct tile completes.
    std::int32_t ComboScore = 0;

    static RulesConfig CreateDefault() { return {1, -1, 3}; }
};

}  // namespace game
