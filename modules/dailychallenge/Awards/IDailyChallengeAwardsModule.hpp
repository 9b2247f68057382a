#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"

namespace awards {
class AwardsManager;
}

namespace dailychallenge {

// What the daily challenge asks of the awards module. The app's is `AwardsManager` itself
// (`ForAwardsManager`); tests put their own in its place.
class IDailyChallengeAwardsModule : public virtual base::Object {
public:
    using SpriteCallback = std::function<void(const awards::SpritePtr&)>;

    virtual bool IsInitialized() const = 0;
    virtual bool DataActualized() const = 0;
    virtual void ClaimAward(const awards::ClaimAwardModel& claim) = 0;
    virtual void ClaimAwards(const std::vector<awards::ClaimAwardModel>& claims, bool save) = 0;
    virtual void SetChallengeAwardValues(const awards::ChallengeAwardValueModel& value) = 0;
    virtual void SetChallengeAwardsValues(const std::vector<awards::ChallengeAwardValueModel>& values) = 0;
    virtual void CacheSprite(std::uint32_t awardId, awards::AwardResourceType type) = 0;
    virtual void ProvideSprite(std::uint32_t awardId, awards::AwardResourceType type, SpriteCallback onSprite,
                               std::function<void()> onFailed) = 0;
    virtual void ReleaseSprite(const awards::SpritePtr& sprite) = 0;
    virtual void UpdateAwardsCatalog() = 0;

    virtual base::Event<>& OnInitialized() = 0;
    virtual base::Event<>& OnDataActualized() = 0;
    virtual base::Event<bool>& OnCatalogUpdated() = 0;
    // Raised by the awards screen's retry row when it has no challenge content to show.
    virtual base::Event<>& OnShowChallengesAwardsRetry() = 0;

    // The awards module's manager behind the interface; null for none.
    static std::shared_ptr<IDailyChallengeAwardsModule> ForAwardsManager(
        std::shared_ptr<awards::AwardsManager> manager);
};

}  // namespace dailychallenge
