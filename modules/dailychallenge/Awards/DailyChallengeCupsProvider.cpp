/*
 * Fetches cup images from the awards module for the screens and warms its cache with the current
 * month's cup in both sizes. The constructor starts the caching pass, which either finishes at
 * once or subscribes to the event it still lacks and is run again by it. An image request looks
 * the month up in the data controller, asks the awards module for the sprite, and answers through
 * the caller's callbacks. A delivered sprite goes back to the awards module through UnloadSprite.
 */
#include "modules/dailychallenge/Awards/DailyChallengeCupsProvider.hpp"

#include <string>

#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

using DT = DateTimeExtensions;

DailyChallengeCupsProvider::DailyChallengeCupsProvider(DailyChallengeDataController& dataController,
                                                       DailyChallengeResourceManager* resourceManager,
                                                       std::shared_ptr<IDailyChallengeAwardsModule> awards)
    : data_(&dataController), resources_(resourceManager), awards_(std::move(awards)) {
    if (awards_)
        catalogConnection_ = awards_->OnCatalogUpdated().Connect([this](bool ok) { CatalogUpdated.Raise(ok); });
    TryCacheCupsForCurrentMonth();
}

// Each pass first drops the subscriptions left by the previous one, so reruns from several events
// never stack up. It then goes as far as the available data allows.
void DailyChallengeCupsProvider::TryCacheCupsForCurrentMonth() {
    if (waitingForAwards_) {
        initializedConnection_ = {};
        actualizedConnection_ = {};
        waitingForAwards_ = false;
    }
    if (waitingForContent_) {
        contentConnection_ = {};
        waitingForContent_ = false;
    }
    if (!awards_) return;
    // Both conditions must hold, and their events may come in either order. The first event to
    // fire reruns the pass, which subscribes to both again if the other condition is still
    // missing.
    if (!awards_->IsInitialized() || !awards_->DataActualized()) {
        initializedConnection_ = awards_->OnInitialized().Connect([this] { TryCacheCupsForCurrentMonth(); });
        actualizedConnection_ = awards_->OnDataActualized().Connect([this] { TryCacheCupsForCurrentMonth(); });
        waitingForAwards_ = true;
        return;
    }
    const auto& cached = data_->CacheManagerData().CachedContent;
    // Content is keyed by the month's first day, so any day in March looks up the entry of 1
    // March.
    const std::uint32_t key = DT::ToUnixTimestamp(DT::FirstDayOfMonth(DailyChallengeTimeManager::Today()));
    if (cached) {
        if (auto it = cached->find(key); it != cached->end()) {
            awards_->CacheSprite(it->second.AwardId, awards::AwardResourceType::Thumbnail);
            awards_->CacheSprite(it->second.AwardId, awards::AwardResourceType::Fullscreen);
            return;
        }
    }
    // Reached when there is no cached content or it lacks this month. Without a resource manager
    // nothing reruns the pass from here.
    if (resources_) {
        contentConnection_ = resources_->OnContentUpdated.Connect([this] { TryCacheCupsForCurrentMonth(); });
        waitingForContent_ = true;
    }
}

void DailyChallengeCupsProvider::LoadCupSprite(const core::DateTime& date, OnSuccess onSuccess, OnFailed onFailed,
                                               awards::AwardResourceType resourceType) {
    // The failures found before the awards module is asked are reported synchronously, so
    // `onFailed` can run before this method returns.
    const DailyChallengeBackendContentModel* entry = data_->GetContentByDate(date);
    if (!entry) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::NoExpectedData, std::to_string(date.Month()),
                                                     ErrorType::cup);
        if (onFailed) onFailed(false);
        return;
    }
    if (entry->AwardId == 0 || !awards_) {
        if (onFailed) onFailed(false);
        return;
    }
    // The flag is shared by both callbacks, so only the first answer counts. The weak pointers let
    // a late answer detect that the provider or the module is gone without touching `this` or
    // keeping either alive.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<IDailyChallengeAwardsModule> awards = awards_;
    awards_->ProvideSprite(
        entry->AwardId, resourceType,
        [answered, alive, awards, onSuccess, onFailed, date](const awards::SpritePtr& sprite) {
            if (*answered) return;
            *answered = true;
            if (alive.expired()) {
                // Nobody shows it any more: hand it straight back.
                if (auto module = awards.lock(); module && sprite) module->ReleaseSprite(sprite);
                return;
            }
            // An empty sprite counts as a failed load, not a missing cup, because the entry has a
            // nonzero award id.
            if (!sprite) {
                if (onFailed) onFailed(true);
                return;
            }
            if (onSuccess) onSuccess(sprite, date);
        },
        [answered, alive, onFailed] {
            if (*answered) return;
            *answered = true;
            if (!alive.expired() && onFailed) onFailed(true);
        });
}

void DailyChallengeCupsProvider::UnloadSprite(const awards::SpritePtr& sprite) {
    if (awards_ && sprite) awards_->ReleaseSprite(sprite);
}

void DailyChallengeCupsProvider::CacheHResCupForMonth(const core::DateTime& date) {
    if (!awards_ || !awards_->IsInitialized()) return;
    const auto& cached = data_->CacheManagerData().CachedContent;
    if (!cached) return;
    // The date is used as the key unchanged: 15 March would not find the entry stored under 1
    // March.
    if (auto it = cached->find(DT::ToUnixTimestamp(date)); it != cached->end())
        awards_->CacheSprite(it->second.AwardId, awards::AwardResourceType::Fullscreen);
}

void DailyChallengeCupsProvider::UpdateAwardsCatalog() {
    if (awards_) awards_->UpdateAwardsCatalog();
}

}  // namespace dailychallenge
