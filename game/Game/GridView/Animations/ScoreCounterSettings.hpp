#pragma once

#include "engine/core/Math.hpp"

namespace game {

// One score counter to show over the board.
struct ScoreCounterSettings {
    ScoreCounterSettings(engine::Vector2 position, int score, float showDuration, bool shouldAddScore,
                         float appearDelay)
        : Position(position),
          ShowDuration(showDuration),
          AppearDelay(appearDelay),
          ShouldAddScore(shouldAddScore),
          Score(score) {}

    engine::Vector2 Position;
    float ShowDuration;
    float AppearDelay;
    // Adds the score to the user's score on the score panel when the counter arrives.
    bool ShouldAddScore;
    int Score;
};

}  // namespace game
