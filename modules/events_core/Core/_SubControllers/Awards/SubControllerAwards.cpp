#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"

#include "modules/awards/Manager/AwardsManager.hpp"

namespace events_core {

void SubControllerAwards::CacheAward(std::uint32_t award) {
    if (awardsManager_) awardsManager_->CacheSprite(award, awards::AwardResourceType::Thumbnail);
}

void SubControllerAwards::CacheAwards(const std::optional<std::vector<std::uint32_t>>& awards) {
    if (!awards) return;
    for (std::uint32_t award : *awards) CacheAward(award);
}

void SubControllerAwards::CacheAwards(const std::optional<std::vector<MasterConfigEventAward>>& awards) {
    if (!awards) return;
    for (const MasterConfigEventAward& award : *awards) CacheAward(award.AwardId);
}

void SubControllerAwards::ClaimAward(std::uint32_t award, bool isSyncRequired) {
    if (awardsManager_)
        awardsManager_->ClaimAward(awards::ClaimAwardModel(award, awards::AwardType::Event, isSyncRequired));
}

void SubControllerAwards::GetAwardSprite(std::uint32_t award, AwardSpriteRequestCallbackDelegate callback) {
    if (!awardsManager_) {
        if (callback) callback(false, nullptr);
        return;
    }
    awardsManager_->ProvideSprite(
        award, awards::AwardResourceType::Thumbnail,
        [callback](const std::shared_ptr<engine::Sprite>& sprite) {
            if (callback) callback(sprite != nullptr, sprite);
        },
        [callback] {
            if (callback) callback(false, nullptr);
        });
}

}  // namespace events_core
