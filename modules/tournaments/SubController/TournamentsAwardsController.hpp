#pragma once

#include <functional>

#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// Claims the medals a tournament gives and loads their images.
class TournamentsAwardsController {
public:
    TournamentsAwardsController(TournamentsController& controller, const TournamentsInitializationData& data)
        : _controller(&controller), _awardsManager(data.AwardsManager) {}

    void Initialize(std::function<void(const awards::AwardEvent&)> rewardAppliedCallback) {
        _rewardAppliedCallback = std::move(rewardAppliedCallback);
    }

private:
    TournamentsController* _controller;
    std::shared_ptr<base::Object> _awardsManager;
    std::function<void(const awards::AwardEvent&)> _rewardAppliedCallback;
};

}  // namespace tournaments
