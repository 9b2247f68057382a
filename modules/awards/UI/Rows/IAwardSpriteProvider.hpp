#pragma once

#include <functional>
#include <memory>

#include "engine/render/Sprite.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"

namespace awards {

// What an award cell needs of the awards manager's image cache: the thumbnail of an award, loaded
// once and shared with a use count, and the use given back. The manager's side binds it.
class IAwardSpriteProvider {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    // Called once on the main thread with the award asked for and its image, or no image when
    // the load failed.
    using SpriteCallback = std::function<void(const std::shared_ptr<AbstractAwardModel>&, SpritePtr)>;

    virtual ~IAwardSpriteProvider() = default;
    virtual void RequestThumbnail(const std::shared_ptr<AbstractAwardModel>& award, SpriteCallback callback) = 0;
    virtual void ReleaseSprite(const SpritePtr& sprite) = 0;
};

}  // namespace awards
