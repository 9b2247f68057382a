/*
 * Supplies award thumbnails through a replaceable process-wide provider whose default forwards to
 * the awards manager. The manager is looked up on each call, so the provider can exist before it.
 */
#include "modules/events_core/Ui/Common/Popups/CommonAwardSprites.hpp"

#include "modules/awards/Manager/AwardsManager.hpp"

namespace events_core {

namespace {

class AwardsManagerSprites final : public IEventsAwardSprites {
public:
    void ProvideSprite(std::uint32_t awardId, std::function<void(const SpritePtr&)> callback,
                       std::function<void()> onFailed) override {
        auto* manager = awards::AwardsManager::Instance();
        // Without a manager the failure is reported at once, inside this call, and the sprite
        // callback is dropped.
        if (!manager) {
            if (onFailed) onFailed();
            return;
        }
        manager->ProvideSprite(awardId, awards::AwardResourceType::Thumbnail, std::move(callback), std::move(onFailed));
    }
    void ReleaseSprite(const SpritePtr& sprite) override {
        if (auto* manager = awards::AwardsManager::Instance()) manager->ReleaseSprite(sprite);
    }
};

std::shared_ptr<IEventsAwardSprites>& AwardSpritesSlot() {
    static std::shared_ptr<IEventsAwardSprites> sprites;
    return sprites;
}

}  // namespace

std::shared_ptr<IEventsAwardSprites> EventsAwardSprites::Instance() {
    // Created on first use, and again after SetInstance cleared the slot; this is how null brings
    // back the default.
    if (!AwardSpritesSlot()) AwardSpritesSlot() = std::make_shared<AwardsManagerSprites>();
    return AwardSpritesSlot();
}

void EventsAwardSprites::SetInstance(std::shared_ptr<IEventsAwardSprites> sprites) { AwardSpritesSlot() = std::move(sprites); }

}  // namespace events_core
