/*
 * Forwards thumbnail requests and releases to the manager, checking its shared alive flag before
 * each use of the raw pointer.
 */
#include "modules/awards/Images/AwardsManagerSpriteProvider.hpp"

#include "modules/awards/Manager/AwardsManager.hpp"

namespace awards {

AwardsManager* AwardsManagerSpriteProvider::Manager() const {
    const auto alive = alive_.lock();
    // Both checks are needed: the manager's destructor sets the flag to false, and another holder
    // may keep the flag itself alive.
    return alive && *alive ? manager_ : nullptr;
}

void AwardsManagerSpriteProvider::RequestThumbnail(const std::shared_ptr<AbstractAwardModel>& award,
                                                   SpriteCallback callback) {
    AwardsManager* manager = Manager();
    if (manager == nullptr || !award) {
        if (callback) callback(award, nullptr);
        return;
    }
    // The callback keeps the award alive during the load.
    manager->GetAwardSpriteAsync(*award, AwardResourceType::Thumbnail,
                                 [award, callback](const AwardsManager::AwardKey&, const SpritePtr& sprite) {
                                     if (callback) callback(award, sprite);
                                 });
}

void AwardsManagerSpriteProvider::ReleaseSprite(const SpritePtr& sprite) {
    if (AwardsManager* manager = Manager()) manager->ReleaseSprite(sprite);
}

}  // namespace awards
