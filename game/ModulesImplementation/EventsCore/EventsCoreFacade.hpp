#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/TypeKey.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreAdapters.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreAppStateSender.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreDeeplinkController.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreNotificationAdapter.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreWidgetsWrappersProvider.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/EventsController.hpp"
#include "modules/events_map/MapSimpleController.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace localdatastorage {
class LocalStorage;
}

namespace game {

class BannersProviderController;
class ConfigurableSceneSettingsController;
class DeeplinkHandler;
class GameModeController;
class IAwardsInitializer;
class LocalNotificationScheduler;
class SaveDataManager;
class WinScreenWidgetsProvidersRegistry;

// The constructors of the live events' modules: the framework's controller and the three event
// types' controllers. A constructor left empty builds nothing: without the framework's, the
// feature stays absent.
struct EventsCoreModules {
    using EventTypeControllerPtr = std::shared_ptr<events_core::IEventTypeController>;

    std::function<std::shared_ptr<events_core::EventsController>()> CreateEventsController;
    std::function<EventTypeControllerPtr(event_preparation::EventPreparationControllerInitializationData)>
        CreatePreparationController;
    std::function<EventTypeControllerPtr(events_postcard::PostcardControllerInitializationData)>
        CreatePostcardController;
    std::function<EventTypeControllerPtr(events_map::MapSimpleControllerInitializationData)> CreateMapSimpleController;
};

// What the facade works with. Any service left null is taken at initialization from the project
// context (the platform's ones from the wrappers' context when the project context has none);
// one that is found nowhere is skipped: its registration is not made.
struct EventsCoreFacadeServices {
    std::shared_ptr<wrappers::IZellZendesk> SupportDesk;
    // The network module's request queue; none is taken from anywhere else.
    std::shared_ptr<network::QNetwork> Network;
    std::shared_ptr<WinScreenWidgetsProvidersRegistry> WidgetsRegistry;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAbController> AbController;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IZellUtils> Utils;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    std::shared_ptr<game::GameModeController> GameModeController;
    std::shared_ptr<game::SaveDataManager> SaveDataManager;
    std::shared_ptr<IAwardsInitializer> AwardsInitializer;
    std::shared_ptr<LocalNotificationScheduler> NotificationScheduler;
    std::shared_ptr<BannersProviderController> Banners;
    std::shared_ptr<DeeplinkHandler> Deeplinks;
    std::shared_ptr<ConfigurableSceneSettingsController> SceneSettings;
    std::shared_ptr<ISceneLoader> Scenes;
    // The main menu and the result screens the events return to; the app's own when empty.
    std::optional<EventsStartScreens> StartScreens;
    // The current scene's windows manager; the one bound in the global context when empty.
    std::function<std::shared_ptr<ui::IWindowsManager>()> WindowsManager;
};

// The app's side of the live events: builds the framework and its event types, answers the
// framework through the five adapters, hands it the game's level results and registers its
// cards, reminders and deep links with the shell. No event mode is playable in this app, so no
// game mode provider is registered and an event's Play ends in the "smth_wrong_popup".
class EventsCoreFacade final : public core::QInitializeBase,
                               public IEventsCoreFacade,
                               public std::enable_shared_from_this<EventsCoreFacade> {
public:
    using Dependencies = base::TypeList<game::SaveDataManager, game::GameModeController, localdatastorage::LocalStorage,
                                        wrappers::IConfigController, IAwardsInitializer,
                                        WinScreenWidgetsProvidersRegistry, LocalNotificationScheduler>;

    // Creates the framework's controller when the config is set.
    explicit EventsCoreFacade(std::shared_ptr<EventsCoreFeatureConfig> featureConfig, EventsCoreModules modules = {},
                              EventsCoreFacadeServices services = {});

    // The shipped road: the facade over the framework's own controller.
    static std::shared_ptr<EventsCoreFacade> WithModule(std::shared_ptr<EventsCoreFeatureConfig> featureConfig,
                                                        EventsCoreFacadeServices services = {});
    // The carousel container each event banner is placed in, registered on first use.
    static constexpr std::string_view BannerContainerTemplate = "EventsCoreBannerContainer";
    static void RegisterBannerContainerTemplate();

    // The framework's own flags: both enabled and initialized.
    bool IsEnabled() const override;
    ActiveOptions AwardsOption() const override { return ActiveOptions::Events; }
    const SubControllerPublicApi* PublicApi() const override;
    std::shared_ptr<EventsCoreFeatureConfig> FeatureConfig() const override { return _featureConfig; }
    std::shared_ptr<game::EventsController> EventsController() const override { return _eventsController; }
    std::shared_ptr<IEventsCoreAppStateSender> AppStateSender() const override { return _appStateSender; }
    bool TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& result, std::function<void()> onComplete) override;
    bool TryCreateWinScreenPopUpProvider(std::shared_ptr<IPopUpProvider>& result,
                                         std::function<void()> onComplete) override;

    // What the facade made at initialization (null before, or without a config).
    const std::shared_ptr<EventsCoreWidgetsWrappersProvider>& WidgetsProvider() const { return _widgetsProvider; }
    const std::shared_ptr<EventsCoreNotificationAdapter>& NotificationAdapter() const { return _notificationAdapter; }
    const std::shared_ptr<EventsCoreDeeplinkController>& DeeplinkController() const { return _deeplinkController; }
    const std::shared_ptr<EventsAdapterUi>& AdapterUi() const { return _adapterUi; }
    const std::shared_ptr<EventsAdapterLevels>& AdapterLevels() const { return _adapterLevels; }
    const std::shared_ptr<EventsAdapterTutorial>& AdapterTutorial() const { return _adapterTutorial; }
    const std::vector<std::shared_ptr<events_core::IEventTypeController>>& EventTypeControllers() const {
        return _eventTypeControllers;
    }

protected:
    void OnInitialize() override;

private:
    void TakeServices();
    void CreateEventTypeControllers();

    std::shared_ptr<EventsCoreFeatureConfig> _featureConfig;
    EventsCoreModules _modules;
    EventsCoreFacadeServices _services;
    std::shared_ptr<game::EventsController> _eventsController;
    std::shared_ptr<EventsCoreAppStateSender> _appStateSender;
    std::shared_ptr<EventsCoreWidgetsWrappersProvider> _widgetsProvider;
    std::vector<std::shared_ptr<events_core::IEventTypeController>> _eventTypeControllers;
    std::vector<std::shared_ptr<EventsCoreGameModeProviderBase>> _gameModeProviders;
    std::shared_ptr<EventsAdapterUi> _adapterUi;
    std::shared_ptr<EventsAdapterLevels> _adapterLevels;
    std::shared_ptr<EventsAdapterTutorial> _adapterTutorial;
    std::shared_ptr<EventsAdapterBannerType> _adapterBannerType;
    std::shared_ptr<EventsAdapterRewards> _adapterRewards;
    std::shared_ptr<EventsCoreNotificationAdapter> _notificationAdapter;
    std::shared_ptr<EventsCoreDeeplinkController> _deeplinkController;
    // Set when the framework failed its start: the feature then stays absent.
    bool failed_ = false;
};

}  // namespace game
