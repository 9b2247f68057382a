/*
 * Builds the live events around the framework's controller and joins them to the game.
 * Construction only fills in default module constructors and makes the controller; the rest waits
 * for OnInitialize. That takes the services the caller left out, builds the event types with their
 * game modes, wraps the game in adapters, starts the framework with them and then registers
 * widgets, banners, reminders, links and scene settings. The order matters, since later steps use
 * what earlier ones put in _services, _widgetsProvider and _gameModeProviders. Without a config or
 * a controller, or after a failed start, the feature stays absent but initialization still
 * completes.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"

#include <exception>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreGameMode.hpp"
#include "game/ModulesImplementation/EventsCore/PostcardsControllerFactory.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/EventsCoreBannersControllerProvider.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/PopUps/EventsCorePopupProviders.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/events_core/Core/_Controller/CoreEventsController.hpp"
#include "modules/events_core/Ui/Themes/ThemeSettingsEventsCore.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"

namespace game {

namespace {

// A service the caller passed in is kept, so a test's double wins over the project's binding. The
// lookup's answer is dropped, so the pointer may still be null afterwards.
template <class T>
void TakeFromProject(std::shared_ptr<T>& service) {
    if (!service && core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(service);
}

// The platform's services are bound in the wrappers' context; a project binding comes first.
template <class T>
void TakeFromPlatform(std::shared_ptr<T>& service) {
    TakeFromProject(service);
    if (!service) (void)wrappers::WrapperContext::TryGetInstance(service);
}

// The preparation module takes game modes as plain integers. Order and repeats are kept, and an
// empty list stays empty.
std::vector<int> ToInts(const std::vector<GameMode>& modes) {
    std::vector<int> result;
    result.reserve(modes.size());
    for (GameMode mode : modes) result.push_back(static_cast<int>(mode));
    return result;
}

}  // namespace

// Each event type's constructor gets a default when left empty, but the framework's has none:
// without it, or without a config, _eventsController stays null and OnInitialize only marks itself
// done.
EventsCoreFacade::EventsCoreFacade(std::shared_ptr<EventsCoreFeatureConfig> featureConfig, EventsCoreModules modules,
                                   EventsCoreFacadeServices services)
    : _featureConfig(std::move(featureConfig)), _modules(std::move(modules)), _services(std::move(services)) {
    if (!_modules.CreatePostcardController) _modules.CreatePostcardController = CreatePostcardsController;
    if (!_modules.CreateMapSimpleController)
        _modules.CreateMapSimpleController = [](events_map::MapSimpleControllerInitializationData data) {
            return std::static_pointer_cast<events_core::IEventTypeController>(
                std::make_shared<events_map::MapSimpleController>(std::move(data)));
        };
    // The preparation event's own module, unless a test brings its double.
    if (!_modules.CreatePreparationController)
        _modules.CreatePreparationController =
            [](event_preparation::EventPreparationControllerInitializationData data) {
                return event_preparation::CreateEventPreparationController(std::move(data));
            };
    if (_featureConfig && _modules.CreateEventsController) _eventsController = _modules.CreateEventsController();
}

std::shared_ptr<EventsCoreFacade> EventsCoreFacade::WithModule(std::shared_ptr<EventsCoreFeatureConfig> featureConfig,
                                                               EventsCoreFacadeServices services) {
    // Naming the class makes its dependencies known to the container it is bound in.
    (void)base::TypeKey::Of<EventsCoreFacade>();
    // Only the framework's constructor is set here; the facade's own constructor fills in those of
    // the event types.
    EventsCoreModules modules;
    modules.CreateEventsController = [] { return events_core::CoreEventsController::Create(); };
    return std::make_shared<EventsCoreFacade>(std::move(featureConfig), std::move(modules), std::move(services));
}

// The name check lets this be called repeatedly: once a template of that name exists, the call
// changes nothing.
void EventsCoreFacade::RegisterBannerContainerTemplate() {
    if (engine::Resources::HasTemplate(BannerContainerTemplate)) return;
    engine::Resources::RegisterTemplate(std::string(BannerContainerTemplate), [] {
        auto* root = engine::GameObject::Create(std::string(BannerContainerTemplate));
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<zellbanners::SimpleBannerView>();
        auto* content = engine::GameObject::Create("Content", root);
        content->AddComponent<engine::RectTransform>();
        return root;
    });
}

// The failure flag comes first, so after a failed start the answer is false whatever the
// controller says of itself.
bool EventsCoreFacade::IsEnabled() const {
    return !failed_ && _eventsController && _eventsController->IsEnabled() && _eventsController->IsInitialized();
}

// Null only when there is no controller. A disabled or failed framework still gives a pointer
// here, so a non-null answer does not mean the feature is on; IsEnabled tells that.
const SubControllerPublicApi* EventsCoreFacade::PublicApi() const {
    return _eventsController ? &_eventsController->PublicApi() : nullptr;
}

// The result is cleared first, so a refused call never leaves the caller an older provider. On
// false, onComplete is dropped without being called, and the caller must go on by itself.
// IsEnabled also proves the controller exists, which is why PublicApi() is dereferenced without a
// check.
bool EventsCoreFacade::TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& result,
                                              std::function<void()> onComplete) {
    result = nullptr;
    if (!IsEnabled()) return false;
    result = std::make_shared<EventsCorePopupProviderMainScreen>(PublicApi()->Ui, std::move(onComplete));
    return true;
}

// Keeps the same contract as TryCreatePopUpProvider: a cleared result and an uncalled onComplete
// when the feature is off.
bool EventsCoreFacade::TryCreateWinScreenPopUpProvider(std::shared_ptr<IPopUpProvider>& result,
                                                       std::function<void()> onComplete) {
    result = nullptr;
    if (!IsEnabled()) return false;
    result = std::make_shared<EventsCorePopupProviderWinScreen>(PublicApi()->Ui, std::move(onComplete));
    return true;
}

// Must run before anything else reads _services. Afterwards StartScreens and WindowsManager are
// set for certain, so OnInitialize may dereference StartScreens, while the service pointers can
// still be null.
void EventsCoreFacade::TakeServices() {
    auto& s = _services;
    TakeFromPlatform(s.SupportDesk);
    TakeFromProject(s.WidgetsRegistry);
    TakeFromPlatform(s.ConfigController);
    TakeFromPlatform(s.AbController);
    TakeFromPlatform(s.AppController);
    TakeFromPlatform(s.Utils);
    TakeFromProject(s.LocalStorage);
    TakeFromProject(s.GameModeController);
    TakeFromProject(s.SaveDataManager);
    TakeFromProject(s.AwardsInitializer);
    TakeFromProject(s.NotificationScheduler);
    TakeFromProject(s.Scenes);
    TakeFromProject(s.Banners);
    TakeFromProject(s.Deeplinks);
    TakeFromProject(s.SceneSettings);
    // The framework talks to the live-operations back-end through the app's request queue.
    TakeFromProject(s.Network);
    // The default fills in only a wholly missing value: a caller's own screens replace this set
    // and are not merged with it.
    if (!s.StartScreens)
        s.StartScreens = EventsStartScreens{
            ui::WindowTypes::Register<MainMenuWindowController>(),
            {ui::WindowTypes::Register<WinScreenController>(), ui::WindowTypes::Register<DailyChallengeWinScreen>(),
             ui::WindowTypes::Register<DailyChallengeLoseScreen>()}};
    // A function is stored, not a manager, so the windows manager is looked up when asked for and
    // not fixed at startup.
    if (!s.WindowsManager) s.WindowsManager = CurrentWindowsManager;
}

// Builds an event type only when its part of the config is set: with Postcards alone, one mode is
// added and at most one controller is made. Relies on _featureConfig, _eventsController and
// _widgetsProvider being set already.
void EventsCoreFacade::CreateEventTypeControllers() {
    const auto& config = *_featureConfig;
    const auto& s = _services;
    auto add = [this](EventsCoreModules::EventTypeControllerPtr controller) {
        // A module constructor may answer null; that event type is then left out, so the
        // framework's list holds no empty entries.
        if (controller) _eventTypeControllers.push_back(std::move(controller));
    };
    // Each present event type gets the game mode that plays its levels.
    auto addMode = [this, &s](GameMode mode) {
        // Without a game mode controller the event type gets no mode of its own, but its
        // controller is still built below.
        if (!s.GameModeController) return;
        auto gateway = std::make_shared<EventsCoreApiGameModeGateway>(_eventsController->PublicApi());
        auto provider = std::make_shared<EventsCoreGameModeProviderBase>(s.GameModeController->Services(),
                                                                         *s.GameModeController, mode, gateway);
        // The provider goes to the game mode controller at once and is also kept in
        // _gameModeProviders, because the levels adapter that needs it too is made only later, in
        // OnInitialize.
        s.GameModeController->RegisterGameModeProvider(mode, provider);
        _gameModeProviders.push_back(std::move(provider));
    };
    if (config.Preparation) {
        addMode(GameMode::CorePreparation);
        const auto& sub = *config.Preparation;
        if (_modules.CreatePreparationController)
            add(_modules.CreatePreparationController(
                {std::make_shared<EventPreparationAdapter>(), s.AppController, s.ConfigController, s.LocalStorage,
                 sub.Settings, ToInts(sub.GameModesAffectingProgress), sub.Widgets.WidgetsShowSettings(),
                 sub.Widgets.PromoWidgetsShowSettings(), true}));
        // The pointer shares ownership of the whole preparation config while pointing at its
        // Widgets member. The config therefore lives as long as the widgets provider holds this,
        // and nothing is copied.
        _widgetsProvider->RegisterWidgetsConfig(
            CoreEventType::PreparationForHoliday,
            std::shared_ptr<const EventsCoreFeatureWidgetsConfig>(config.Preparation, &config.Preparation->Widgets));
    }
    if (config.Postcards) {
        addMode(GameMode::CorePostcards);
        if (_modules.CreatePostcardController)
            add(_modules.CreatePostcardController({config.Postcards->Settings, s.ConfigController, s.AppController,
                                                   s.LocalStorage, true, nullptr, nullptr}));
    }
    if (config.MapsSimple) {
        addMode(GameMode::CoreMapsSimple);
        if (_modules.CreateMapSimpleController)
            add(_modules.CreateMapSimpleController(
                {config.MapsSimple->Settings, s.ConfigController, s.AppController, s.LocalStorage, true}));
    }
}

// Each way out calls SetInitialized: nothing to run, a failed start and a full start. A new early
// return must do the same, or initialization would never be marked as done.
void EventsCoreFacade::OnInitialize() {
    if (!_featureConfig || !_eventsController) {
        SetInitialized();
        return;
    }
    TakeServices();
    // A reference, not a copy: when _services.GameModeController is reset further down,
    // s.GameModeController becomes null as well. Steps that need the game mode controller belong
    // above that reset.
    const auto& s = _services;
    const SubControllerPublicApi& api = _eventsController->PublicApi();

    // The framework's popups draw their own background in every theme the app ships.
    std::shared_ptr<themes::ThemesCatalog> catalog;
    TakeFromProject(catalog);
    if (catalog) events_core::EventsCoreThemeSprites::Install(*catalog);

    // Has to exist before the event types are built, since the preparation event registers its
    // widgets config in it.
    _widgetsProvider = std::make_shared<EventsCoreWidgetsWrappersProvider>(api.Ui);
    CreateEventTypeControllers();

    _adapterUi = std::make_shared<EventsAdapterUi>(s.Scenes, *s.StartScreens, s.WindowsManager);
    // Takes the game mode controller for its start request handler and then the collected
    // providers, so it must be made before both are let go below.
    _adapterLevels =
        std::make_shared<EventsAdapterLevels>(LevelsAccountant(s.SaveDataManager), DummySegmentationResolver{},
                                              DummyGameStartRequestHandler(s.GameModeController, s.WindowsManager));
    // Only the game mode controller keeps them: their services hold this facade.
    for (const auto& provider : _gameModeProviders) _adapterLevels->Handler().AddGameModeProvider(provider);
    _gameModeProviders.clear();
    // Its services hold this facade: keeping it would keep both alive past the app's end.
    _services.GameModeController.reset();
    _adapterTutorial = std::make_shared<EventsAdapterTutorial>(s.SaveDataManager);
    _adapterBannerType = std::make_shared<EventsAdapterBannerType>(std::nullopt);
    _adapterRewards = std::make_shared<EventsAdapterRewards>(s.SaveDataManager);

    // Gathers what the framework starts with. The list of event type controllers is copied, so
    // EventTypeControllers() still returns them after the managers are moved away. Services found
    // nowhere go in as null.
    events_core::EventsControllerInitializationManagers managers;
    managers.EventTypeControllers = _eventTypeControllers;
    managers.Settings = _featureConfig->EventCoreSettings;
    managers.Ui = _adapterUi;
    managers.Levels = _adapterLevels;
    managers.Tutorial = _adapterTutorial;
    managers.BannerType = _adapterBannerType;
    managers.Rewards = _adapterRewards;
    managers.AppController = s.AppController;
    managers.ConfigController = s.ConfigController;
    managers.AbController = s.AbController;
    managers.Utils = s.Utils;
    managers.NetworkQueue = s.Network;
    managers.SupportDesk = s.SupportDesk;
    managers.AwardsManager = s.AwardsInitializer ? s.AwardsInitializer->AwardsManager() : nullptr;
    managers.ClearCachedConfig = false;
    // Only exceptions derived from std::exception are turned into an absent feature; anything else
    // leaves OnInitialize. After a failure the adapters and the widgets provider still exist, but
    // the sender, the notification adapter and the deep link controller stay null, as they are
    // made further down.
    try {
        _eventsController->Initialize(std::move(managers));
    } catch (const std::exception& e) {
        // The framework reads remote data: a failed start leaves the feature absent, not the app.
        failed_ = true;
        wrappers::QuorvantaAnalytics::GameHandledException("EventsCoreFacade", "invalid_value", std::nullopt,
                                                           std::string("Events start failed: ") + e.what());
        // Returning here skips the registrations below, so the shell's widgets, banners, reminders
        // and links never learn of the failed feature.
        SetInitialized();
        return;
    }

    // Registered once the framework has started, so a result screen never asks a failed one.
    if (s.WidgetsRegistry) s.WidgetsRegistry->Register(_widgetsProvider);
    // Uses the adapter the framework was started with, so a recount after a completed level
    // happens on the object the framework reads.
    _appStateSender = std::make_shared<EventsCoreAppStateSender>(api.Levels, _adapterLevels);
    // The built-in container is registered only when the config names it; another name is handed
    // to the banner provider as it stands.
    if (s.Banners && _featureConfig->BannersContainerTemplate == BannerContainerTemplate)
        RegisterBannerContainerTemplate();
    if (s.Banners)
        s.Banners->Register(
            std::make_shared<EventsCoreBannersControllerProvider>(_featureConfig->BannersContainerTemplate));
    _notificationAdapter = std::make_shared<EventsCoreNotificationAdapter>(api.Events);
    // The adapter is made even when there is no scheduler, so NotificationAdapter() is set after
    // each successful start. The deep link controller below follows the same rule.
    if (s.NotificationScheduler) s.NotificationScheduler->Add(_notificationAdapter);
    _deeplinkController = std::make_shared<EventsCoreDeeplinkController>(_eventsController, api.Events);
    if (s.Deeplinks) s.Deeplinks->AddFeature(_deeplinkController);
    // One settings object serves both the menu and the game scene; without it no provider is
    // registered and those scenes get nothing from the events.
    if (s.SceneSettings && _featureConfig->UiSceneSettings)
        s.SceneSettings->RegisterSceneSettingsProvider(std::make_shared<DefaultSceneSettingsProvider>(
            std::vector<ProjectScenes>{ProjectScenes::Menu, ProjectScenes::Game}, _featureConfig->UiSceneSettings));
    // Comes after the failure exit, so the awards side is given this facade only once the
    // framework's start has gone through.
    if (s.AwardsInitializer) s.AwardsInitializer->AddFeatureOptions(*this);
    SetInitialized();
}

}  // namespace game
