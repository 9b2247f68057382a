#pragma once

#include <cstdint>

#include "base/Object.hpp"

namespace game {

// What the shell names of the daily-challenge module and of its integration; both come with the
// daily-challenge feature. Until then only the do-nothing facade exists, which answers none.
class DailyChallengeController : public virtual base::Object {};
class DailyChallengeAppStateSender : public virtual base::Object {};
class DailyChallengeFeatureConfig : public virtual base::Object {};

enum class ShowCalendarPlacement : std::int32_t {
    banner = 0,
    start_screen = 1,
    game_screen = 2,
    win_screen = 3,
    awards = 4
};

}  // namespace game
