#pragma once

#include <memory>

#include "modules/awards/UI/Rows/IAwardSpriteProvider.hpp"

namespace awards {

class AwardsManager;

// The award cells' image source: the manager's shared thumbnails. Once the manager is gone every
// request answers at once with no image and releases do nothing.
class AwardsManagerSpriteProvider final : public IAwardSpriteProvider {
public:
    AwardsManagerSpriteProvider(AwardsManager& manager, std::weak_ptr<bool> managerAlive)
        : manager_(&manager), alive_(std::move(managerAlive)) {}

    void RequestThumbnail(const std::shared_ptr<AbstractAwardModel>& award, SpriteCallback callback) override;
    void ReleaseSprite(const SpritePtr& sprite) override;

private:
    AwardsManager* Manager() const;

    AwardsManager* manager_;
    std::weak_ptr<bool> alive_;
};

}  // namespace awards
