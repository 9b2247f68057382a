#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/TypeKey.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAdapterUi.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAppStateSender.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFeatureConfig.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeLevelPreviewProvider.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeNotificationAdapter.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/core/DI/QInitializeBase.hpp"

namespace game {

class GameModeController;

// The daily challenge in the app: starts the module with the app's adapters, registers its
// windows and banner, and opens its calendar. Bound while the daily-challenge settings asset is
// set (and the awards one, whose manager the module uses). Initialized when the module says so.
class DailyChallengeFacade final : public core::QInitializeBase, public IDailyChallengeFacade {
public:
    // The module's controller and the app's services; null services are taken from the project
    // context when the facade initializes. The hooks are the registries the feature joins.
    struct Services {
        std::shared_ptr<game::DailyChallengeController> controller;
        std::shared_ptr<wrappers::IZellAppController> appController;
        std::shared_ptr<wrappers::IZellZendesk> zendesk;
        std::shared_ptr<GameModeController> gameModeController;
        std::shared_ptr<localization::LocalizationControllerBase> localizationController;
        std::shared_ptr<base::Object> fontsController;
        std::shared_ptr<core::IJsonProvider> jsonProvider;
        std::shared_ptr<wrappers::IZellAbController> abController;
        std::shared_ptr<game::AwardsManager> awardsManager;
        std::shared_ptr<base::Object> network;
        std::shared_ptr<wrappers::IZellUtils> zellUtils;
        // The module's windows for the menu scene; empty: the project context's scene settings
        // controller.
        RegisterSceneSettings registerSceneSettings;
        // The main-menu banner (the config's templates and priority); empty: the project context's
        // banners registry.
        std::function<void(std::shared_ptr<DailyChallengeFeatureConfig>)> registerBannersProvider;
        // Empty: the project context's local notification scheduler.
        std::function<void(std::shared_ptr<DailyChallengeNotificationAdapter>)> addNotificationProvider;
        DailyChallengeAdapterUi::MenuRoads menuRoads;
        DailyChallengeLevelPreviewProvider::SpriteLoader previewLoader;
    };
    // The awards manager is bound only with the awards settings. No game mode is registered here,
    // so the game modes need not come first.
    using Dependencies = base::TypeList<game::AwardsManager, BannersProviderController, LocalNotificationScheduler,
                                        ConfigurableSceneSettingsController>;

    // A null config or controller is an argument-null error.
    DailyChallengeFacade(std::shared_ptr<DailyChallengeFeatureConfig> config, Services services);
    // The facade over the daily-challenge module itself, made when `services` names no controller.
    static std::shared_ptr<DailyChallengeFacade> WithModule(std::shared_ptr<DailyChallengeFeatureConfig> config,
                                                            Services services = {});
    ~DailyChallengeFacade() override;

    bool IsEnabled() const override { return true; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::Challenges; }
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return _controller; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return _appStateSender;
    }
    std::shared_ptr<DailyChallengeFeatureConfig> FeatureConfig() const override { return _featureConfig; }
    const std::string& DcBannerTemplate() const { return _featureConfig->DcBannerTemplate(); }

    void OpenCalendar(ShowCalendarPlacement placement) override;
    void OpenCalendar(ShowCalendarPlacement placement, core::DateTime dateTime) override;
    // The awards screen's cup of a month: the calendar on that month's first day. False for a
    // month that does not exist.
    bool OpenCalendar(int year, int month) override;
    bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& provider) override;
    void ResetPopUpProvider() override;

    const std::shared_ptr<DailyChallengeNotificationAdapter>& NotificationAdapter() const noexcept {
        return notificationAdapter_;
    }
    const std::shared_ptr<DailyChallengeAdapterUi>& AdapterUi() const noexcept { return adapterUi_; }
    const std::shared_ptr<DailyChallengeLevelPreviewProvider>& PreviewProvider() const noexcept {
        return previewProvider_;
    }

protected:
    void OnInitialize() override;

private:
    void OnControllerInitialized();
    // The daily mode's provider, with the calendar as the result page's way on.
    void RegisterGameMode(const std::shared_ptr<GameModeController>& modes);

    std::shared_ptr<DailyChallengeFeatureConfig> _featureConfig;
    Services services_;
    std::shared_ptr<game::DailyChallengeController> _controller;
    std::shared_ptr<game::DailyChallengeAppStateSender> _appStateSender;
    std::shared_ptr<DailyChallengeNotificationAdapter> notificationAdapter_;
    std::shared_ptr<DailyChallengeAdapterUi> adapterUi_;
    std::shared_ptr<DailyChallengeLevelPreviewProvider> previewProvider_;
    // The module and the awards initializer call back later; a gone facade is not called.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<core::IStoppable> awardsCallback_;
    std::shared_ptr<core::IStoppable> modesCallback_;
    std::shared_ptr<core::IStoppable> textsCallback_;
};

}  // namespace game
