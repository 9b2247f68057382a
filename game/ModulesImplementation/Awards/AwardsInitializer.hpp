#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/GameMode/GameMode.hpp"
#include "game/ModulesImplementation/Awards/AwardsFeatureConfig.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/core/DI/QInitializeBase.hpp"

namespace game {

// The awards module's click sound.
class AwardsAdapterSounds final : public IAwardsAdapterSounds {
public:
    explicit AwardsAdapterSounds(std::shared_ptr<game::SoundManager> soundManager)
        : soundManager_(std::move(soundManager)) {}
    void SoundRequest(AwardsSoundPlacements placement) override;

private:
    std::shared_ptr<game::SoundManager> soundManager_;
};

// Owns the awards manager, starts it with the app's services and merges the awards tabs the
// features bring. Bound while the awards settings asset is set.
class AwardsInitializer final : public core::QInitializeBase, public IAwardsInitializer {
public:
    // What it starts the manager with; null members are taken from the project context when it
    // initializes. `network` is the app's request queue.
    struct Services {
        std::shared_ptr<core::IDataProvider> dataProvider;
        std::shared_ptr<core::IJsonProvider> jsonProvider;
        std::shared_ptr<wrappers::IZellAppController> appController;
        std::shared_ptr<base::Object> network;
        std::shared_ptr<localization::LocalizationControllerBase> localizationController;
        std::shared_ptr<wrappers::IZellAbController> abController;
        std::shared_ptr<IDailyChallengeFacade> dailyChallenge;
        std::shared_ptr<game::SoundManager> soundManager;
        // Where the awards screen's templates go for the menu scene; empty: the project context's
        // scene settings controller.
        RegisterSceneSettings registerSceneSettings;
    };
    // The daily challenge starts first: its facade is the calendar the awards screen opens.
    using Dependencies = base::TypeList<IDailyChallengeFacade, game::SoundManager, ConfigurableSceneSettingsController>;

    // `manager` is the awards module's; a null config or manager is an argument-null error.
    AwardsInitializer(std::shared_ptr<AwardsFeatureConfig> config, std::shared_ptr<game::AwardsManager> manager,
                      Services services = {});

    bool IsAwardsFeatureEnabled() const override;
    std::shared_ptr<game::AwardsManager> AwardsManager() const override { return _awardsManager; }
    void Subscribe(std::shared_ptr<std::function<void()>> awardsManagerOnUnwatchedCountChanged) override;
    void Unsubscribe(std::shared_ptr<std::function<void()>> awardsManagerOnUnwatchedCountChanged) override;
    int GetTotalUnwatched() const override { return _awardsManager->GetTotalUnwatched(); }
    void AddFeatureOptions(const IAwardsFeature& feature) override;

    const std::shared_ptr<AwardsFeatureConfig>& FeatureConfig() const noexcept { return _featureConfig; }

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<AwardsFeatureConfig> _featureConfig;
    std::shared_ptr<game::AwardsManager> _awardsManager;
    Services services_;
    std::map<std::shared_ptr<std::function<void()>>, base::ScopedConnection> handlers_;
    std::shared_ptr<core::IStoppable> textsCallback_;
};

}  // namespace game
