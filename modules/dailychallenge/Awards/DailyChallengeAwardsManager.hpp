#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/Awards/IDailyChallengeAwardsModule.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"

namespace dailychallenge {

class DailyChallengeDataController;
class DailyChallengeResourceManager;

// Claims every month's cup with the awards module and tells it how many of the month's days are
// done; the awards module accepts the cup once the count reaches the month's length. Claims are
// repeated freely: the awards module ignores a cup it already holds.
class DailyChallengeAwardsManager {
public:
    DailyChallengeAwardsManager(std::shared_ptr<IDailyChallengeAwardsModule> awards,
                                DailyChallengeDataController& dataController,
                                DailyChallengeResourceManager* resourceManager);

    void Initialize();

    using ContentTable = std::optional<std::map<std::uint32_t, DailyChallengeBackendContentModel>>;
    void AddAwardsToAwardModule(const ContentTable& monthEntries);
    void OnMonthProgressChanged(const DailyChallengeMonthDataModel& month, const core::DateTime& date);
    static std::optional<awards::ClaimAwardModel> GetClaimAwardModel(const DailyChallengeMonthDataModel* month,
                                                                     const DailyChallengeBackendContentModel& entry);
    // The cup's values: the done days (all of them once the month is complete) of the days of
    // the month keyed by `month.Key`.
    static awards::ChallengeAwardValueModel ValuesOf(const DailyChallengeMonthDataModel& month, std::uint32_t awardId);

private:
    std::shared_ptr<IDailyChallengeAwardsModule> awards_;
    DailyChallengeDataController* data_;
    DailyChallengeResourceManager* resources_;
    std::vector<base::ScopedConnection> connections_;
};

}  // namespace dailychallenge
