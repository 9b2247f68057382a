#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"

namespace events_postcard {

// Pictures of the postcard screens drawn in code.
class PostcardSprites {
public:
    PostcardSprites() = delete;
    // A pointing hand, its fingertip at the top left: light fill, dark outline.
    static std::shared_ptr<engine::Sprite> Hand();
};

}  // namespace events_postcard
