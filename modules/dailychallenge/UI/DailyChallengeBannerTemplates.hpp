#pragma once

#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"

namespace engine {
class GameObject;
}

namespace dailychallenge {

// The card's content, phone and tablet, drawn in code. The host wraps it in its carousel's
// banner object and registers it under these names.
struct DailyChallengeBannerTemplates {
    static constexpr const char* BannerPhone = "DailyChallengeBanner";
    static constexpr const char* BannerTablet = "DailyChallengeBanner-tablet";

    // Fills `root` with a child stretched over it and returns the card's component.
    static DailyChallengeBannerController* Build(engine::GameObject* root, bool tablet);
};

}  // namespace dailychallenge
