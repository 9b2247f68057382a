#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"

namespace events_core {

// The framework's pictures, drawn in code in white so that theme colours tint them.
class EventsCoreSprites {
public:
    EventsCoreSprites() = delete;

    static std::shared_ptr<engine::Sprite> Card();     // rounded card, sliced
    static std::shared_ptr<engine::Sprite> Button();   // rounded button, sliced
    static std::shared_ptr<engine::Sprite> Dot();      // a disc
    static std::shared_ptr<engine::Sprite> Spinner();  // three quarters of a ring
    static std::shared_ptr<engine::Sprite> NoWifi();   // a struck-through wifi mark
    static std::shared_ptr<engine::Sprite> Clock();    // a clock face with its hands
    static std::shared_ptr<engine::Sprite> Gift();     // a box with a ribbon
    static std::shared_ptr<engine::Sprite> Star();     // a five-pointed star
};

}  // namespace events_core
