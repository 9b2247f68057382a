#pragma once

#include <functional>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace dailychallenge {

// The celebration that falls from the top of the win and cup screens: small stars in the
// theme's cup and flare colours. The effect lives in the main camera's world (a UI canvas holds
// no particles), scaled for the camera by its particle scaler; without a main camera it is made
// but neither placed nor scaled, and nothing draws it.
class DailyChallengeParticles {
public:
    static constexpr const char* PortraitTemplate = "DailyChallengeParticles";
    static constexpr const char* LandscapeTemplate = "DailyChallengeParticles-landscape";

    // Registers both templates; called by the screens' template registration.
    static void Register();
    // The effect for the screen whose root is `root`, playing: made from the landscape or
    // portrait template, set up for the main camera's size and moved to the world height of the
    // root's top edge.
    static engine::GameObject* Create(engine::GameObject* root, bool landscape);
    // What a screen template keeps to make its particles.
    static std::function<engine::GameObject*(engine::GameObject*, bool)> Factory();
};

}  // namespace dailychallenge
