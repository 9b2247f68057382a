#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace awards {
class AwardsManager;
}

namespace events_core {

// The event types' awards: always of the event kind, pictured by their thumbnail. Without the
// awards manager every request does nothing and every picture request fails.
class SubControllerAwards {
public:
    // Whether the picture arrived, and the picture (none on failure).
    using AwardSpriteRequestCallbackDelegate = std::function<void(bool, std::shared_ptr<engine::Sprite>)>;

    void Initialize(std::shared_ptr<awards::AwardsManager> awardsManager) { awardsManager_ = std::move(awardsManager); }

    void CacheAward(std::uint32_t award);
    void CacheAwards(const std::optional<std::vector<std::uint32_t>>& awards);
    void CacheAwards(const std::optional<std::vector<MasterConfigEventAward>>& awards);
    void ClaimAward(std::uint32_t award, bool isSyncRequired);
    void GetAwardSprite(std::uint32_t award, AwardSpriteRequestCallbackDelegate callback);

private:
    std::shared_ptr<awards::AwardsManager> awardsManager_;
};

}  // namespace events_core
