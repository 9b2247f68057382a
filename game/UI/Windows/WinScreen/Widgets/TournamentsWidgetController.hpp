#pragma once

#include <cstdint>

#include "modules/tournaments/Constants.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

// The tournaments module's result-screen card as the game sees it. The module brings the real card;
// until then this is the seam the game's wrapper talks to.
namespace tournaments {

class TournamentsWidgetController : public uielements::AbstractWidgetController {
public:
    // The card's animation plays only when it is new and asked to play.
    virtual void SetWidgetConfiguration(bool isNewWidget, bool isPlayAnimation, LeaderboardType leaderboardType) {
        isNewWidget_ = isNewWidget;
        isPlayAnimation_ = isPlayAnimation;
        leaderboardType_ = leaderboardType;
    }

    bool IsNewWidget() const noexcept { return isNewWidget_; }
    bool IsPlayAnimation() const noexcept { return isPlayAnimation_; }
    LeaderboardType GetLeaderboardType() const noexcept { return leaderboardType_; }

private:
    bool isNewWidget_ = false;
    bool isPlayAnimation_ = false;
    LeaderboardType leaderboardType_ = LeaderboardType::None;
};

}  // namespace tournaments
