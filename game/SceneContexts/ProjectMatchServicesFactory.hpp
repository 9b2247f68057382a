#pragma once

#include "game/SceneContexts/GameSceneContext.hpp"

namespace game {

// What every match is handed, read from the services the project context bound: the tutorial
// script, the ads, the rewarded facade, the progress and analytics, the mode's handler and the
// interstitials between moves.
class ProjectMatchServicesFactory final : public IMatchServicesFactory {
public:
    MatchServices Create(bool isTablet) override;
};

}  // namespace game
