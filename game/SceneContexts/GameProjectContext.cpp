/*
 * Loads the game's settings from a content folder and builds the project-wide service container
 * from them. RegisterTemplate reads the assets first and registers a "ProjectContext" template
 * holding the results; when that template is instantiated, the settings are put on a disabled
 * object, which is then activated. InitContainer binds the services in a fixed order and logs
 * numbered steps. Services that must wait for others are bound later, through container callbacks
 * that post to the main thread. BindFeatures and BindAwards pick a real or a dummy object for
 * optional features, depending on which configs were loaded.
 */
#include "game/SceneContexts/GameProjectContext.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/Game/Levels/LevelsContent.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/Helpers/InputController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFacade.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFeatureConfig.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/ModulesImplementation/SupportDesk/ProjectZendeskController.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/SceneContexts/Features/FeatureListener.hpp"
#include "game/SceneContexts/LevelsProviderContext.hpp"
#include "game/SceneContexts/LocalizationContext.hpp"
#include "game/SceneContexts/OrientationUtils.hpp"
#include "game/SceneContexts/ProjectMatchServicesFactory.hpp"
#include "game/SceneContexts/QgasContext.hpp"
#include "game/SceneContexts/RateUsContext.hpp"
#include "game/SceneContexts/WindowsManagersResolver.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/Settings/SystemProfile/SystemProfileManager.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/DcBannerTemplates.hpp"
#include "game/UI/Banners/TournamentsBannerTemplates.hpp"
#include "game/UI/StatusBarController.hpp"
#include "game/UI/Windows/PopUps/CommonPopups.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "modules/awards/Templates/AwardsTemplates.hpp"
#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBannerTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/event_preparation/ui/EventPreparationScreen.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"
#include "modules/events_postcard/ui/PostcardUiTemplates.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleTemplates.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/UI/Animations/ZellButtonAnimations.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/ZellAppController.hpp"
#include "modules/wrappers/ZellUtils/ZellUtils.hpp"
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"

namespace game {

namespace {

// Reads are limited by the engine's settings-size constant, so this helper suits small settings
// files and not general content.
base::Result<std::string> ReadText(const std::filesystem::path& path) {
    return engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
}

// Reads first and parses second, so a file that cannot be read returns the reader's own error. The
// bare file name goes to the parser along with the text, because the text alone does not tell
// where it came from.
base::Result<localdatastorage::LocalStorageConfig> LoadLocalStorageConfig(const std::filesystem::path& path) {
    auto text = ReadText(path);
    if (!text) return std::unexpected(text.error());
    return localdatastorage::LocalStorageConfig::Parse(*text, path.filename().string());
}

// A failed asset names itself in the start-up's message.
template <class T>
base::Result<T> Named(base::Result<T> result, std::string_view asset) {
    // Success passes through untouched, so the wrapper can go around any loader call without
    // changing its result type.
    if (result) return result;
    // Builds a new error from the old message only. A loader failing with "bad value" for the
    // asset "UiElementsSettings" gives "UiElementsSettings: bad value".
    return base::Fail(std::string(asset) + ": " + result.error().message);
}

}  // namespace

// Runs the loaders one after another and returns at the first failure, so a caller never gets
// half-filled settings. The UI elements, rewarded, storage, themes, server and level assets are
// required. The awards, tournaments, events and daily-challenge assets are optional by presence: a
// missing file leaves the config null, but a file that exists and does not load fails the whole
// call.
base::Result<GameProjectContextSettings> GameProjectContextSettings::Load(const std::filesystem::path& contentRoot) {
    GameProjectContextSettings settings;
    const auto folder = contentRoot / "settings";
    auto ui = Named(
        uielements::UiElementsControllerAssetSettings::Load(contentRoot / "uielements" / "UiElementsSettings.json"),
        "UiElementsSettings");
    if (!ui) return std::unexpected(ui.error());
    settings.UiElementsSettings = std::move(*ui);
    auto rewarded = Named(
        rewarded::RewardedManagerSettings::Load(folder / std::string(rewarded::RewardedManagerSettings::AssetName)),
        "RewardedManagerSettings");
    if (!rewarded) return std::unexpected(rewarded.error());
    settings.RewardedSettings = std::move(*rewarded);
    auto storage = LoadLocalStorageConfig(folder / "LocalStorageConfig.json");
    if (!storage) return std::unexpected(storage.error());
    settings.LocalStorageConfig = *storage;
    // The catalog is asked for by a relative path that does not include contentRoot, so passing
    // another content root does not change this argument.
    auto catalog = Named(themes::ThemesCatalogLoader::Load("themes/catalog.json"), "themes catalog");
    if (!catalog) return std::unexpected(catalog.error());
    settings.ThemesCatalog = std::move(*catalog);
    auto servers = backend::ServerSettingsAsset::Load(contentRoot);
    if (!servers) return std::unexpected(servers.error());
    // Held by shared pointer because copies of the settings are handed to the context, and
    // OnZellAppControllerInitialize later gives this same object to the backend's server settings.
    settings.ServerSettings = std::make_shared<backend::ServerSettingsAsset>(std::move(*servers));
    auto levels = LevelsContent::Load(contentRoot);
    if (!levels) return std::unexpected(levels.error());
    // One load fills four fields here: the difficulty blocks go to the save manager, the tutorial
    // to the container and the game modes, and the levels with their catalogs to the levels
    // provider context.
    settings.LevelDifficultyBlocks = levels->Blocks;
    settings.Tutorial = std::make_shared<TutorialSettings>(levels->Tutorial);
    settings.Levels = levels->Storage;
    settings.LevelsCatalogs = levels->Catalogs;
    // The awards feature ships when its settings asset does.
    if (std::filesystem::exists(folder / std::string(awards::AwardsManagerSettings::AssetName))) {
        // The loader takes the folder, while the presence check above builds the full path from
        // the asset's name; both must keep pointing at the same file.
        auto awardsSettings = Named(awards::AwardsManagerSettings::Load(folder), "AwardsManagerSettings");
        if (!awardsSettings) return std::unexpected(awardsSettings.error());
        // A non-null AwardsConfig is also what BindFeatures takes as proof that awards are
        // available. While it is null, tournaments, the daily challenge and the events stay on
        // their dummy facades even if their own configs loaded.
        settings.AwardsConfig = std::make_shared<AwardsFeatureConfig>();
        settings.AwardsConfig->ManagerSettings = std::move(*awardsSettings);
        // The screen's templates for the menu scene.
        settings.AwardsConfig->SceneSettings = awards::AwardsTemplates::SceneSettings();
    }
    // And the tournaments feature when its own does.
    if (const auto path = folder / std::string(TournamentsFeatureConfig::AssetName); std::filesystem::exists(path)) {
        auto tournaments = Named(TournamentsFeatureConfig::Load(path), "TournamentsFeatureConfig");
        // Its card in the menu's carousel wraps the bundle's banner view.
        TournamentsBannerTemplates::Register();
        if (!tournaments) return std::unexpected(tournaments.error());
        // Setting this pointer is what turns the feature on: BindFeatures looks at the config and
        // does not check the file again.
        settings.TournamentsConfig = std::move(*tournaments);
    }
    // The live events ship when their settings asset does, with the framework's own windows.
    if (const auto path = folder / std::string(EventsCoreFeatureConfig::AssetName); std::filesystem::exists(path)) {
        auto events = Named(EventsCoreFeatureConfig::Load(path), "EventsCoreFeatureConfig");
        if (!events) return std::unexpected(events.error());
        // The windows are collected in a new set and moved into the config once the registrations
        // are done. A new registration belongs before that move, since the move leaves this
        // pointer null.
        auto windows = std::make_shared<ui::UiSceneSettings>();
        events_core::EventsCoreUiTemplates::Register(*windows);
        // The postcard event's screen, banner and popup contents.
        events_postcard::PostcardUiTemplates::Register(*windows);
        // The map event's banner, screen and pages, which its served packages name.
        if ((*events)->MapsSimple) events_map::MapSimpleTemplates::Register(*windows);
        // The event core's own scene settings are optional. When present they get the common event
        // templates as well, because they are a different set from the one collected above.
        if ((*events)->EventCoreSettings.Scene())
            events_core::EventsCoreUiTemplates::Register(*(*events)->EventCoreSettings.Scene());
        // The preparation event's banner, popup contents and widgets its packages name.
        if ((*events)->Preparation) {
            event_preparation::EventPreparationTemplates::Register();
            // Its event screen, which the banner and the result-screen widgets open.
            event_preparation::EventPreparationScreenController::Register(*windows);
        }
        (*events)->UiSceneSettings = std::move(windows);
        settings.EventsCoreConfig = std::move(*events);
    }
    // The daily challenge ships when its settings asset does, with the month packs its
    // local-content asset names.
    if (std::filesystem::exists(folder / "DailyChallengeSettings.json")) {
        auto daily = Named(dailychallenge::DailyChallengeSettings::Load(folder / "DailyChallengeSettings.json"),
                           "DailyChallengeSettings");
        if (!daily) return std::unexpected(daily.error());
        // The config object is created only after the settings have loaded, so a non-null
        // DailyChallengeConfig always carries its DailyChallengeSettings.
        settings.DailyChallengeConfig = std::make_shared<DailyChallengeFeatureConfig>();
        settings.DailyChallengeConfig->DailyChallengeSettings =
            std::make_shared<dailychallenge::DailyChallengeSettings>(std::move(*daily));
        // The calendar and its tutorial open over the menu, with the shell's tab bar.
        auto windows = std::make_shared<ui::UiSceneSettings>();
        dailychallenge::DailyChallengeTemplates::Register(*windows);
        // A daily match ends on the module's own win or lose screen.
        dailychallenge::DailyChallengeTemplates::RegisterResultScreens(*windows);
        // Moved in only after both registrations, because the pointer is null from here on.
        settings.DailyChallengeConfig->SetSceneSettings(std::move(windows));
        settings.DailyChallengeConfig->TabBarTemplate = uielements::UiElementsCompositeTemplates::TabBar;
        // Its card joins the menu's carousel.
        DcBannerTemplates::Register();
        settings.DailyChallengeConfig->BannerTemplatePhone = dailychallenge::DailyChallengeBannerTemplates::BannerPhone;
        settings.DailyChallengeConfig->BannerTemplateTablet =
            dailychallenge::DailyChallengeBannerTemplates::BannerTablet;
        // The priority comes from the same class that registered the card, so the order is changed
        // there and not in this function.
        settings.DailyChallengeConfig->BannersOrderPriority = DcBannerTemplates::OrderPriority;
        const auto local = folder / std::string(dailychallenge::DailyChallengeLocalContentSettings::AssetName);
        // A second level of choice inside the feature: without this asset the daily challenge
        // still ships, with LocalContent left at its default, but a broken one fails the load.
        if (std::filesystem::exists(local)) {
            auto shipped =
                Named(dailychallenge::DailyChallengeLocalContentSettings::Load(local), "DailyChallengeLocalContent");
            if (!shipped) return std::unexpected(shipped.error());
            settings.DailyChallengeConfig->LocalContent = std::move(*shipped);
        }
    }
    return settings;
}

GameProjectContext::GameProjectContext() = default;

// Stops the container callbacks so they no longer reach a context that is going away. A step
// already posted to the main thread is covered separately: it asks its Ref for the context and
// does nothing when that is null.
GameProjectContext::~GameProjectContext() {
    for (const auto& callback : callbacks_)
        if (callback) callback->Stop();
}

// Returns a copy made under the lock, so the caller can walk it while further steps are being
// logged.
std::vector<std::string> GameProjectContext::BindLog() const {
    std::lock_guard lock(logMutex_);
    return bindLog_;
}

// Takes the same lock as BindLog, which keeps a reader from seeing the vector while it grows.
void GameProjectContext::Log(std::string line) {
    std::lock_guard lock(logMutex_);
    bindLog_.push_back(std::move(line));
}

// The order matters: objects created early are passed to the constructors of later ones, such as
// the utilities to the notification scheduler and the save manager to the analytics. A log line
// says that its step was passed, not that something was bound: "5 TutorialSettings" is written
// even when there is no tutorial.
void GameProjectContext::InitContainer() {
    // Only a reference, so the settings must be complete before the object wakes; a setter called
    // afterwards does not redo the binds made here.
    const GameProjectContextSettings& s = settings_;

    engine::Application::SetTargetFrameRate(TargetFrameRate);
    // The number in this text is written by hand, as is the 7 in the network step. Changing
    // TargetFrameRate or ConcurrentRequests needs the matching text changed too.
    Log("1 target frame rate 60");
    // Our tweens have no unsafe mode to switch to: a failing tween is always caught and logged
    // with its scene object, never let through to the frame.
    Log("2 tweening safe mode off");
    OrientationUtils::CalculateOrientation(true);
    Log("3 orientation (auto-rotation on tablets, portrait on phones)");

    // These five are kept in local variables because later steps take the same objects directly
    // instead of looking them up in the container.
    auto app = wrappers::ZellAppController::Create();
    auto ab = wrappers::ZellAbController::Create();
    auto config = wrappers::ZellConfig::Create();
    auto utils = wrappers::ZellUtils::Create();
    auto ads = PendraAdsManager::Create();
    BindWithImplementation<wrappers::IZellAppController>(app);
    BindWithImplementation<wrappers::IZellAbController>(ab);
    BindWithImplementation<wrappers::IConfigController>(config);
    BindWithImplementation<wrappers::IZellUtils>(utils);
    BindWithImplementation<IAdsManager>(ads);
    // The same ads object is bound again under the wrappers' interface, so code asking for either
    // type reaches one manager.
    Bind<wrappers::IAdsManager>(ads);
    Log("4 IZellAppController IZellAbController IConfigController IZellUtils IAdsManager");

    // A missing tutorial is left unbound, so the container never holds a null for it.
    if (s.Tutorial) Bind<TutorialSettings>(s.Tutorial);
    Log("5 TutorialSettings");

    auto zendesk = wrappers::ZellZendesk::Create();
    BindWithImplementation<wrappers::IZellZendesk>(zendesk);
    Bind<ProjectZendeskController>(std::make_shared<ProjectZendeskController>());
    Log("6 IZellZendesk ProjectZendeskController");

    // One JSON provider serves two roles: it is bound for others and also used by the data
    // provider below.
    auto json = std::make_shared<core::LibraryJsonProvider>();
    Bind<core::IJsonProvider>(json);
    // Preferences are kept in preferences.json inside the profile directory, apart from the
    // content folder the settings were read from.
    Bind<core::IDataProvider>(std::make_shared<core::PrefsDataProvider>(
        json,
        std::make_shared<core::FilePreferencesStore>(engine::Application::ProfileDirectory() / "preferences.json")));
    Log("7 IJsonProvider IDataProvider");

    // Created before the analytics, which takes this same object in its constructor.
    auto saves = std::make_shared<SaveDataManager>(s.LevelDifficultyBlocks);
    Bind<SaveDataManager>(saves);
    Log("8 SaveDataManager");
    auto analytics = std::make_shared<PendraAnalytics>(saves);
    Bind<PendraAnalytics>(analytics);
    Log("9 PendraAnalytics");
    Bind<InputController>(std::make_shared<InputController>());
    Log("10 InputController");
    Bind<LocalNotificationScheduler>(std::make_shared<LocalNotificationScheduler>(utils));
    Log("11 LocalNotificationScheduler");
    Bind<network::QNetwork>(std::make_shared<network::QNetwork>(ConcurrentRequests));
    Log("12 QNetwork 7");

    // Scene loads go through one loader, which the screens find here (a static helper on the
    // phone, so no step of its own).
    if (!sceneLoader_) sceneLoader_ = std::make_shared<SceneHelperLoader>();
    // By this line the loader is never null: either the template supplied one or the default was
    // just created.
    Bind<ISceneLoader>(sceneLoader_);
    // Every match's services, read from what is bound when it starts.
    Bind<IMatchServicesFactory>(std::make_shared<ProjectMatchServicesFactory>());
    // The modes are handed the services bound by the time the controller starts.
    const std::weak_ptr<ISceneLoader> scenes = sceneLoader_;
    // The tutorial and a weak pointer to the scene loader are captured instead of the context, so
    // the function below can run without touching the context. The weak pointer also keeps the
    // modes from extending the loader's life; sceneLoader_ is the owner here.
    const std::shared_ptr<TutorialSettings> tutorial = s.Tutorial;
    // Only the function is handed over here. Its container lookups happen when the controller
    // calls it, which is why it may name types that are bound further down, such as the rewarded
    // facade and the event facades.
    auto modes = std::make_shared<GameModeController>([scenes, tutorial] {
        using core::ProjectContext;
        GameModeServices services;
        services.SaveDataManager = ProjectContext::GetInstance<SaveDataManager>();
        services.LevelsProvider = ProjectContext::GetInstance<LevelsFromBlockProvider>();
        // The tutorial is copied by value into the services; without one, the field keeps its
        // default.
        if (tutorial) services.Tutorial = *tutorial;
        services.RateUs = ProjectContext::GetInstance<rateus::IRateUsController>();
        services.RewardedFacade = ProjectContext::GetInstance<RewardedFacade>();
        services.AdsManager = ProjectContext::GetInstance<IAdsManager>();
        // A new progress object is made on each call, but it works over the shared save manager,
        // so the stored data stays in one place.
        services.Progress = std::make_shared<SaveDataMatchProgress>(services.SaveDataManager);
        services.Analytics = ProjectContext::GetInstance<PendraAnalytics>();
        // Gives null if the loader has already been destroyed.
        services.Scenes = scenes.lock();
        services.EventsCore = ProjectContext::GetInstance<IEventsCoreFacade>();
        services.Tournaments = ProjectContext::GetInstance<ITournamentsFacade>();
        return services;
    });
    // It starts once the rate prompt, the utilities, the rewarded facade and the levels are there,
    // so it joins the container when they are.
    const engine::Ref<GameProjectContext> owner(this);
    // The lambda's unnamed parameters are the list of what is waited for, four types in all. Their
    // values are not used, so adding or removing a parameter changes when the modes are bound.
    callbacks_.push_back(core::ProjectContext::AddCallback(
        [owner, modes](std::shared_ptr<rateus::IRateUsController>, std::shared_ptr<wrappers::IZellUtils>,
                       std::shared_ptr<RewardedFacade>, std::shared_ptr<LevelsFromBlockProvider>) {
            // Binding is posted to the main thread instead of being done inside the callback. The
            // lambda holds the modes by shared pointer, which keeps them alive until the bind
            // runs.
            core::EngineMainThreadDispatcher::EnqueueStatic([owner, modes] {
                if (auto* context = owner.Get()) context->Bind<GameModeController>(modes);
            });
        },
        false));
    // Marks that the callback was registered. The bind itself comes later, so this line in the log
    // does not mean the controller can be found yet.
    Log("13 GameModeController");
    Bind<DeeplinkHandler>(std::make_shared<DeeplinkHandler>(app));
    Log("14 DeeplinkHandler");
    Bind<ConfigurableSceneSettingsController>(std::make_shared<ConfigurableSceneSettingsController>());
    Log("15 ConfigurableSceneSettingsController");

    // The game-mode callback above waits for this facade. If the settings are cleared, for example
    // by a configure function, nothing is bound here and the modes keep waiting, and so does
    // FeatureListener, which depends on them.
    if (s.RewardedSettings) Bind<RewardedFacade>(std::make_shared<RewardedFacade>(*s.RewardedSettings));
    Log("16 RewardedFacade");

    if (s.UiElementsSettings) {
        auto animation = std::make_shared<uielements::ZellButtonDefaultAnimation>(
            std::make_shared<uielements::ZellButtonDefaultAnimationSettings>());
        Bind<uielements::UiElementsController>(
            std::make_shared<uielements::UiElementsController>(s.UiElementsSettings, std::move(animation)));
    }
    Log("17 UiElementsController");

    // The manager is created even without a catalog, because the status bar controller takes it
    // either way. It is kept in a member and passed on directly.
    themeManager_ = std::make_shared<themes::ThemeManager>();
    if (s.ThemesCatalog) {
        themeManager_->Init(s.ThemesCatalog, nullptr);
        // The settings hold the catalog as const while the container's type is not, hence the
        // cast. Both point to one object, so a change made through the container would show in the
        // settings as well.
        Bind<themes::ThemesCatalog>(std::const_pointer_cast<themes::ThemesCatalog>(s.ThemesCatalog));
    }
    Log("18 ThemeManager ThemesCatalog");
    // Must follow the theme step, since it takes the manager made there. The catalog argument may
    // be null.
    Bind<StatusBarController>(std::make_shared<StatusBarController>(utils, ads, themeManager_, s.ThemesCatalog));
    Log("19 StatusBarController");
    Bind<CommonPopups>(std::make_shared<CommonPopups>());
    Log("20 CommonPopups");
    Bind<WinScreenWidgetsProvidersRegistry>(std::make_shared<WinScreenWidgetsProvidersRegistry>());
    Log("21 WinScreenWidgetsProvidersRegistry");
    Bind<BannersProviderController>(std::make_shared<BannersProviderController>());
    Log("22 BannersProviderController");
    Bind<WindowsManagersResolver>(std::make_shared<WindowsManagersResolver>(app, utils));
    Log("23 WindowsManagersResolver");

    // Both are called back on the main thread: the app controller's start may come from a
    // native answer, and what it starts must not run on the plugins' thread.
    const engine::Ref<GameProjectContext> self(this);
    callbacks_.push_back(core::ProjectContext::AddCallback<wrappers::IZellAppController>(
        [self](std::shared_ptr<wrappers::IZellAppController> controller) {
            // The controller is captured by shared pointer so that it outlives the wait in the
            // queue, while the context is held only by Ref and may be gone by then.
            core::EngineMainThreadDispatcher::EnqueueStatic([self, controller] {
                if (auto* context = self.Get()) context->OnZellAppControllerInitialize(controller);
            });
        },
        false));
    Log("24 callback IZellAppController");
    // Local storage and both profile managers depend on this callback: they are created in
    // OnIZellUtilsInitialized and are not in the container before it runs.
    callbacks_.push_back(core::ProjectContext::AddCallback<wrappers::IZellUtils>(
        [self](std::shared_ptr<wrappers::IZellUtils> zellUtils) {
            core::EngineMainThreadDispatcher::EnqueueStatic([self, zellUtils] {
                if (auto* context = self.Get()) context->OnIZellUtilsInitialized(zellUtils);
            });
        },
        false));
    Log("25 callback IZellUtils");

    // Can run before BindAwards because it only checks whether the awards config is set and never
    // asks for the awards manager. Steps 26 and 27 are logged inside these two calls.
    BindFeatures();
    BindAwards();
    Bind<FeatureListener>(std::make_shared<FeatureListener>());
    Log("28 FeatureListener");
}

// Chooses one object for each of three interfaces by the same steps: no config, or no awards
// config beside it, gives the dummy; otherwise a supplied maker is used, and without a maker the
// built-in module. Something is always bound, so code that depends on these interfaces finds them
// whether or not the feature ships.
void GameProjectContext::BindFeatures() {
    const GameProjectContextSettings& s = settings_;
    const bool awards = s.AwardsConfig != nullptr;
    std::vector<std::string> chosen;
    // A feature that needs the awards manager without the awards config would wait for good:
    // it plays as absent, and the fault is reported.
    const auto withoutAwards = [awards](const auto& config, const char* feature) {
        // True means the feature must be turned off. With tournaments configured and no awards
        // config it reports and returns true; with both set it returns false and reports nothing.
        if (!config || awards) return false;
        // Reported as a handled exception, so start-up goes on with the dummy facade instead of
        // stopping.
        PendraAnalytics::SendGameHandledException(
            "GameProjectContext", wrappers::HandledExceptionReason::invalid_value, std::string(feature),
            std::string(feature) + " config is set without the awards config: the feature is off");
        return true;
    };

    std::shared_ptr<ITournamentsFacade> tournaments;
    // Without a maker the facade runs the tournaments module itself.
    if (s.TournamentsConfig && !withoutAwards(s.TournamentsConfig, "TournamentsFeatureConfig"))
        tournaments = makers_.Tournaments ? makers_.Tournaments(s.TournamentsConfig)
                                          : TournamentsFacade::WithModule(s.TournamentsConfig);
    // Also catches a maker that returned null, so the bind below and the dereference in the log
    // line always have an object.
    if (!tournaments) tournaments = std::make_shared<DummyTournamentsFacade>();
    Bind<ITournamentsFacade>(tournaments);

    std::shared_ptr<IDailyChallengeFacade> daily;
    // Without a maker the facade runs the daily-challenge module itself.
    if (s.DailyChallengeConfig && !withoutAwards(s.DailyChallengeConfig, "DailyChallengeFeatureConfig"))
        daily = makers_.DailyChallenge ? makers_.DailyChallenge(s.DailyChallengeConfig)
                                       : DailyChallengeFacade::WithModule(s.DailyChallengeConfig);
    if (!daily) daily = std::make_shared<DummyDailyChallengeFacade>();
    Bind<IDailyChallengeFacade>(daily);

    std::shared_ptr<IEventsCoreFacade> events;
    if (s.EventsCoreConfig && !withoutAwards(s.EventsCoreConfig, "EventsCoreFeatureConfig"))
        events = makers_.EventsCore ? makers_.EventsCore(s.EventsCoreConfig)
                                    : EventsCoreFacade::WithModule(s.EventsCoreConfig);
    if (!events) events = std::make_shared<DummyEventsCoreFacade>();
    Bind<IEventsCoreFacade>(events);

    // Logs the class of the object actually chosen, not just the interface. With no configs the
    // line names the three Dummy classes, which shows at a glance which features are off.
    Log(std::string("26 ITournamentsFacade ") + base::TypeKey::OfObject(*tournaments).ShortName() +
        " IDailyChallengeFacade " + base::TypeKey::OfObject(*daily).ShortName() + " IEventsCoreFacade " +
        base::TypeKey::OfObject(*events).ShortName());
}

// Follows the same pattern as BindFeatures but needs no second config: the awards config alone
// decides between the real initializer and the dummy.
void GameProjectContext::BindAwards() {
    std::shared_ptr<IAwardsInitializer> initializer;
    // Naming the real initializer's class makes its dependencies known to the container.
    (void)base::TypeKey::Of<AwardsInitializer>();
    if (settings_.AwardsConfig)
        initializer = makers_.Awards ? makers_.Awards(settings_.AwardsConfig)
                                     : std::make_shared<AwardsInitializer>(settings_.AwardsConfig,
                                                                           std::make_shared<ModuleAwardsManager>());
    // Covers both a missing config and a maker that returned null, so the initializer is never
    // null when it is asked for its manager below.
    if (!initializer) initializer = std::make_shared<DummyAwardsInitializer>();
    Bind<IAwardsInitializer>(initializer);
    std::string line = std::string("27 IAwardsInitializer ") + base::TypeKey::OfObject(*initializer).ShortName();
    // Bound before anything starts, so the features that need it do not wait for its set-up.
    if (auto manager = initializer->AwardsManager()) {
        // The manager is bound as a type of its own only when the initializer has one. The log
        // line then ends with AwardsManager, and its absence shows that nothing was bound under
        // that type.
        Bind<AwardsManager>(manager);
        line += " AwardsManager";
    }
    Log(std::move(line));
}

// The controller argument is unnamed because only the moment counts: the server links are set up
// once the app controller is there. Without server settings nothing is done.
void GameProjectContext::OnZellAppControllerInitialize(const std::shared_ptr<wrappers::IZellAppController>&) {
    if (settings_.ServerSettings) backend::ServerSettings::Init(settings_.ServerSettings);
}

// Storage needs the utilities, so it is built here and not in InitContainer. Both profile managers
// share this one storage object. FeatureListener lists LocalStorage among its dependencies, so it
// cannot become ready before this has run.
void GameProjectContext::OnIZellUtilsInitialized(const std::shared_ptr<wrappers::IZellUtils>& utils) {
    auto storage = std::make_shared<localdatastorage::LocalStorage>(settings_.LocalStorageConfig, utils);
    auto user = std::make_shared<UserProfileManager>(storage);
    auto system = std::make_shared<SystemProfileManager>(storage);
    Bind<localdatastorage::LocalStorage>(storage);
    Bind<UserProfileManager>(user);
    Bind<SystemProfileManager>(system);
}

// Reads and checks all assets before registering anything under "ProjectContext". A failure
// therefore returns an error while that template is still unregistered, and instantiating it later
// needs no settings file read by this function.
base::Result<void> GameProjectContext::RegisterTemplate(const std::filesystem::path& contentRoot,
                                                        TemplateOptions options) {
    auto settings = GameProjectContextSettings::Load(contentRoot);
    if (!settings) return std::unexpected(settings.error());
    // Runs after loading and before the values are stored, so its changes reach every context made
    // from the template. It may set or clear configs, and nothing checks the result afterwards.
    if (options.configure) options.configure(*settings);
    auto endpoints = QgasEndpoints::Load(contentRoot / "settings" / QgasEndpoints::AssetName);
    if (!endpoints) return std::unexpected(endpoints.error());
    auto qgasLink = qgas::QGASServerLink::Load(contentRoot);
    if (!qgasLink) return std::unexpected(qgasLink.error());
    // The rate prompt's assets; a content folder without them keeps the prompt's defaults (never due).
    const auto rateConfigPath = contentRoot / "settings" / std::string(rateus::RateUsConfig::AssetName);
    // A missing file and a broken one are treated differently: the first gives a default config
    // wrapped as a success, the second returns its error below. The explicit Result type is there
    // because both branches must have the same type.
    auto rateConfig = std::filesystem::exists(rateConfigPath)
                          ? rateus::RateUsConfig::Load(rateConfigPath)
                          : base::Result<rateus::RateUsConfig>(rateus::RateUsConfig{});
    if (!rateConfig) return std::unexpected(rateConfig.error());
    const auto rateFontsPath = contentRoot / "settings" / std::string(rateus::RateUsFontsSettings::AssetName);
    // Same rule as for the rate config: absent means defaults, present but unreadable means
    // failure.
    auto rateFonts = std::filesystem::exists(rateFontsPath)
                         ? rateus::RateUsFontsSettings::Load(rateFontsPath)
                         : base::Result<rateus::RateUsFontsSettings>(rateus::RateUsFontsSettings{});
    if (!rateFonts) return std::unexpected(rateFonts.error());
    const auto localizationFolder = contentRoot / "localization";
    // Unlike the rate prompt, the three localization assets have no defaults, so a missing one
    // stops the registration.
    auto files = Named(localization::LocalizationLabelFiles::Load(localizationFolder / "LocalizationLabelFiles.json"),
                       "LocalizationLabelFiles");
    if (!files) return std::unexpected(files.error());
    auto fonts = Named(
        localization::LabelFontsControllerSettings::Load(localizationFolder / "LabelFontsControllerSettings.json"),
        "LabelFontsControllerSettings");
    if (!fonts) return std::unexpected(fonts.error());
    auto culture = Named(localization::CultureInfoConfig::Load(localizationFolder / "CultureInfoConfig.json"),
                         "CultureInfoConfig");
    if (!culture) return std::unexpected(culture.error());

    // Holds what the template function needs after this call has returned, since the local results
    // and the options are gone by then.
    struct Template {
        GameProjectContextSettings settings;
        FeatureFacadeMakers makers;
        std::shared_ptr<ISceneLoader> scenes;
        std::shared_ptr<const soundengine::ISoundEngineSettings> sounds;
        QgasEndpoints endpoints;
        qgas::QGASServerLink qgasLink;
        std::shared_ptr<localization::LocalizationLabelFiles> files;
        std::shared_ptr<localization::LabelFontsControllerSettings> fonts;
        localization::CultureInfoConfig culture;
        rateus::RateUsConfig rateConfig;
        std::shared_ptr<rateus::RateUsFontsSettings> rateFonts;
    };
    // The values are listed in the order of the struct's members, so a field added or moved there
    // must be added or moved here too. From this point the loaded results and the moved options
    // are empty and must not be read.
    auto data = std::make_shared<Template>(
        Template{std::move(*settings), std::move(options.makers), std::move(options.sceneLoader),
                 std::move(options.sounds), std::move(*endpoints), std::move(*qgasLink),
                 std::move(*files), std::move(*fonts), std::move(*culture), std::move(*rateConfig),
                 std::make_shared<rateus::RateUsFontsSettings>(std::move(*rateFonts))});
    // The function copies from the shared data and never moves out of it, so it can create the
    // object more than once. Shared pointers inside the settings, such as the feature configs,
    // still point to the same objects in each copy.
    engine::Resources::RegisterTemplate("ProjectContext", [data] {
        auto* object = engine::GameObject::Create("ProjectContext");
        // The component wakes as it is added: everything it reads is set on a disabled object.
        object->SetActive(false);
        auto* context = object->AddComponent<GameProjectContext>();
        context->SetSettings(data->settings);
        context->SetFeatureMakers(data->makers);
        // May be null; InitContainer then creates the default loader.
        context->SetSceneLoader(data->scenes);
        // Supplied sounds replace the shipped ones, while a null leaves the sound context to its
        // own default. The culture config and the server link are copied into new objects for each
        // context made, but the label files and fonts are shared between them.
        context->SetAssetContexts({
            data->sounds ? core::AssetContext::Create<SoundEngineContext>(data->sounds)
                         : core::AssetContext::Create<SoundEngineContext>(),
            core::AssetContext::Create<LocalizationContext>(
                data->files, std::make_shared<localization::CultureInfoConfig>(data->culture), data->fonts),
            core::AssetContext::Create<QgasContext>(std::make_shared<QGASServerLink>(data->qgasLink), data->endpoints),
            core::AssetContext::Create<RateUsContext>(data->rateConfig, data->rateFonts),
            core::AssetContext::Create<LevelsProviderContext>(data->settings.Levels, data->settings.LevelsCatalogs),
        });
        // Must stay last: the context wakes here and reads its fields, so a setter placed after
        // this line would come too late for InitContainer.
        object->SetActive(true);
        return object;
    });
    return {};
}

}  // namespace game
