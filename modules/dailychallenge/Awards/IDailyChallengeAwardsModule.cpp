/*
 * Adapts an AwardsManager to the interface the daily challenge talks to. The adapter forwards
 * every call unchanged and exposes the manager's own events, so it holds no state besides its
 * shared pointer. Its class is private to this source, and callers obtain it through
 * ForAwardsManager.
 */
#include "modules/dailychallenge/Awards/IDailyChallengeAwardsModule.hpp"

#include "modules/awards/Manager/AwardsManager.hpp"

namespace dailychallenge {
namespace {

class AwardsManagerModule final : public IDailyChallengeAwardsModule {
public:
    // The manager must not be null: the methods dereference it without a check. ForAwardsManager,
    // the only place that builds the adapter, ensures this.
    explicit AwardsManagerModule(std::shared_ptr<awards::AwardsManager> manager) : manager_(std::move(manager)) {}

    bool IsInitialized() const override { return manager_->IsInitialized(); }
    bool DataActualized() const override { return manager_->DataActualized(); }
    void ClaimAward(const awards::ClaimAwardModel& claim) override { manager_->ClaimAward(claim); }
    void ClaimAwards(const std::vector<awards::ClaimAwardModel>& claims, bool save) override {
        manager_->ClaimAwards(claims, save);
    }
    void SetChallengeAwardValues(const awards::ChallengeAwardValueModel& value) override {
        manager_->SetChallengeAwardValues(value);
    }
    void SetChallengeAwardsValues(const std::vector<awards::ChallengeAwardValueModel>& values) override {
        manager_->SetChallengeAwardsValues(values);
    }
    void CacheSprite(std::uint32_t awardId, awards::AwardResourceType type) override {
        manager_->CacheSprite(awardId, type);
    }
    void ProvideSprite(std::uint32_t awardId, awards::AwardResourceType type, SpriteCallback onSprite,
                       std::function<void()> onFailed) override {
        manager_->ProvideSprite(awardId, type, std::move(onSprite), std::move(onFailed));
    }
    void ReleaseSprite(const awards::SpritePtr& sprite) override { manager_->ReleaseSprite(sprite); }
    void UpdateAwardsCatalog() override { manager_->UpdateAwardsCatalog(); }
    // The event getters return references into the manager, not copies. The adapter's shared
    // ownership keeps them valid for as long as the adapter lives.
    base::Event<>& OnInitialized() override { return manager_->OnInitialized; }
    base::Event<>& OnDataActualized() override { return manager_->OnDataActualized; }
    base::Event<bool>& OnCatalogUpdated() override { return manager_->OnCatalogUpdated; }
    base::Event<>& OnShowChallengesAwardsRetry() override { return manager_->OnShowChallengesAwardsRetry; }

private:
    std::shared_ptr<awards::AwardsManager> manager_;
};

}  // namespace

std::shared_ptr<IDailyChallengeAwardsModule> IDailyChallengeAwardsModule::ForAwardsManager(
    std::shared_ptr<awards::AwardsManager> manager) {
    // A null manager gives a null interface instead of an empty adapter, so users such as the cups
    // provider need to test only the interface pointer.
    if (!manager) return nullptr;
    return std::make_shared<AwardsManagerModule>(std::move(manager));
}

}  // namespace dailychallenge
