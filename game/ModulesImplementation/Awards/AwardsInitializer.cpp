/*
 * Starts the awards manager with the app's services and keeps the subscriptions to its unwatched
 * count. OnInitialize fills the null services, wraps the sound manager and the daily challenge in
 * adapters, and then passes them to Init in one setup. Texts that are not bound by then reach the
 * manager later through a callback.
 */
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"

#include "base/Exceptions.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "modules/network/QNetwork.hpp"

namespace game {

namespace {

// The awards screen reaches the calendar without owning it: the daily challenge's module holds
// the awards manager, so a strong link back would keep both alive for good.
class WeakChallengesAdapter final : public IAwardsAdapterChallenges {
public:
    explicit WeakChallengesAdapter(std::weak_ptr<IAwardsAdapterChallenges> target) : target_(std::move(target)) {}

    bool OpenCalendar(int year, int month) override {
        const std::shared_ptr<IAwardsAdapterChallenges> target = target_.lock();
        return target && target->OpenCalendar(year, month);
    }

private:
    std::weak_ptr<IAwardsAdapterChallenges> target_;
};

}  // namespace

void AwardsAdapterSounds::SoundRequest(AwardsSoundPlacements placement) {
    if (placement == AwardsSoundPlacements::click && soundManager_) soundManager_->PlayButtonClick();
}

AwardsInitializer::AwardsInitializer(std::shared_ptr<AwardsFeatureConfig> config,
                                     std::shared_ptr<game::AwardsManager> manager, Services services)
    : _featureConfig(std::move(config)), _awardsManager(std::move(manager)), services_(std::move(services)) {
    // The parameters have been moved from by now, so the checks must look at the members.
    if (!_featureConfig) throw base::ArgumentNullException("config");
    if (!_awardsManager) throw base::ArgumentNullException("manager");
}

bool AwardsInitializer::IsAwardsFeatureEnabled() const { return _awardsManager->GetOptions() != ActiveOptions::None; }

void AwardsInitializer::Subscribe(std::shared_ptr<std::function<void()>> handler) {
    if (!handler || handlers_.contains(handler)) return;
    // The map's key owns the handler and the connection only watches it. Locking it for the call
    // keeps a handler that unsubscribes itself alive until it returns.
    std::weak_ptr<std::function<void()>> weak = handler;
    handlers_.emplace(handler, _awardsManager->UnwatchedCountChanged.Connect([weak] {
        if (auto live = weak.lock(); live && *live) (*live)();
    }));
}

void AwardsInitializer::Unsubscribe(std::shared_ptr<std::function<void()>> handler) { handlers_.erase(handler); }

void AwardsInitializer::AddFeatureOptions(const IAwardsFeature& feature) {
    // Merging with the current bits keeps the tabs that were added before, and adding the same
    // feature twice changes nothing.
    _awardsManager->SetOptions(_awardsManager->GetOptions() | feature.AwardsOption());
}

void AwardsInitializer::OnInitialize() {
    Services& s = services_;
    // Must come before the adapter is made: the adapter keeps the pointer it is given, and with a
    // null one every click stays silent.
    TakeService(s.soundManager);
    auto sounds = std::make_shared<AwardsAdapterSounds>(s.soundManager);
    TakeService(s.dataProvider);
    TakeService(s.jsonProvider);
    TakeService(s.appController);
    TakeService(s.localizationController);
    TakeService(s.abController);
    TakeService(s.dailyChallenge);
    if (!s.network) {
        std::shared_ptr<network::QNetwork> queue;
        TakeService(queue);
        s.network = queue;
    }
    // The services are copied, not moved, because localizationController is tested again after
    // Init. A daily challenge that is present but disabled at this moment gives a null adapter,
    // just as an absent one does.
    AwardsManagerSetup setup{
        s.dataProvider,
        s.jsonProvider,
        s.appController,
        std::move(sounds),
        s.network,
        s.localizationController,
        s.abController,
        s.dailyChallenge && s.dailyChallenge->IsEnabled()
            ? std::make_shared<WeakChallengesAdapter>(std::shared_ptr<IAwardsAdapterChallenges>(s.dailyChallenge))
            : nullptr};
    _awardsManager->Init(std::move(setup), _featureConfig->ManagerSettings);
    // The app's texts are bound by an asset context that starts after this service: the manager
    // takes them when they come, before any awards screen opens.
    if (!s.localizationController)
        textsCallback_ = core::ProjectContext::AddCallback<localization::LocalizationControllerBase>(
            [manager = std::weak_ptr<game::AwardsManager>(_awardsManager)](
                std::shared_ptr<localization::LocalizationControllerBase> texts) {
                // The weak link lets a waiting callback outlive the manager without keeping it
                // alive.
                if (auto alive = manager.lock(); alive && texts) alive->SetLocalizationController(std::move(texts));
            },
            false);
    RegisterFeatureSceneSettings(s.registerSceneSettings, ProjectScenes::Menu, _featureConfig->SceneSettings);
    SetInitialized();
}

}  // namespace game
