#pragma once

#include <memory>
#include <vector>

#include "modules/events_core/EventsAdapters.hpp"

namespace events_core {

// The event types' road to the game's rewards: the game decides what can be shown and grants it.
// Before the framework hands it the game's adapter nothing can be shown or granted.
class SubControllerRewards {
public:
    void Initialize(std::shared_ptr<IEventsAdapterRewards> adapter) { adapter_ = std::move(adapter); }

    bool CanShowReward(EventsRewardType rewardType) const { return adapter_ && adapter_->CanShowReward(rewardType); }
    void ClaimReward(const EventsReward& reward) { ClaimReward(std::vector<EventsReward>{reward}); }
    void ClaimReward(const std::vector<EventsReward>& rewards) {
        if (adapter_) adapter_->ClaimRewards(rewards);
    }

private:
    std::shared_ptr<IEventsAdapterRewards> adapter_;
};

}  // namespace events_core
