#pragma once

#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/Awards/IDailyChallengeAwardsModule.hpp"

namespace dailychallenge {

class DailyChallengeDataController;
class DailyChallengeResourceManager;

// Cup images for the screens, through the awards module; keeps the current month's cups cached
// once both the awards module and the month's content are there, whichever comes last.
class DailyChallengeCupsProvider {
public:
    DailyChallengeCupsProvider(DailyChallengeDataController& dataController,
                               DailyChallengeResourceManager* resourceManager,
                               std::shared_ptr<IDailyChallengeAwardsModule> awards);

    using OnSuccess = std::function<void(const awards::SpritePtr&, core::DateTime)>;
    // `onFailed(false)`: the month has no cup to show; `onFailed(true)`: it has one whose image
    // could not be loaded now.
    using OnFailed = std::function<void(bool)>;
    void LoadCupSprite(const core::DateTime& date, OnSuccess onSuccess, OnFailed onFailed,
                       awards::AwardResourceType resourceType);
    void UnloadSprite(const awards::SpritePtr& sprite);
    // `date` is a month's first day.
    void CacheHResCupForMonth(const core::DateTime& date);
    void UpdateAwardsCatalog();

    bool WaitsForAwards() const noexcept { return waitingForAwards_; }
    bool WaitsForContent() const noexcept { return waitingForContent_; }

    base::Event<bool> CatalogUpdated;

private:
    void TryCacheCupsForCurrentMonth();

    DailyChallengeDataController* data_;
    DailyChallengeResourceManager* resources_;
    std::shared_ptr<IDailyChallengeAwardsModule> awards_;
    bool waitingForAwards_ = false;
    bool waitingForContent_ = false;
    base::ScopedConnection catalogConnection_;
    base::ScopedConnection initializedConnection_;
    base::ScopedConnection actualizedConnection_;
    base::ScopedConnection contentConnection_;
    // Answers that arrive after the provider is gone release their sprite and go nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dailychallenge
