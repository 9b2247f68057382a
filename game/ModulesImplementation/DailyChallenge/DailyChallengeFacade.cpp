/*
 * Wires the daily-challenge module into the app: it collects the services, hands the module its
 * settings and adapters, and joins the feature to the game modes, menu windows, banners,
 * notifications and awards. The constructor only stores and checks its input; OnInitialize does
 * the work and must build the adapters before it passes them on. Texts, game modes and awards may
 * be bound later, so they can arrive through project-context callbacks. Callbacks that use the
 * facade first lock a weak reference to alive_, which fails once the facade is gone. The app state
 * sender built here is shared by the module and the daily game mode, and carries the requested day
 * from one to the other.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFacade.hpp"

#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"

#include "base/Exceptions.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeGameMode.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"
#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/DcBannersControllerProvider.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/network/QNetwork.hpp"

namespace game {

DailyChallengeFacade::DailyChallengeFacade(std::shared_ptr<DailyChallengeFeatureConfig> config, Services services)
    : _featureConfig(std::move(config)), services_(std::move(services)) {
    // The checks read the members because the parameters have already been moved from. Later code
    // uses the config and the controller without testing them again.
    if (!_featureConfig) throw base::ArgumentNullException("config");
    if (!services_.controller) throw base::ArgumentNullException("controller");
}

std::shared_ptr<DailyChallengeFacade> DailyChallengeFacade::WithModule(
    std::shared_ptr<DailyChallengeFeatureConfig> config, Services services) {
    // Named once, so the container reads the facade's dependencies when it starts it.
    (void)base::TypeKey::Of<DailyChallengeFacade>();
    // Filled in before construction, since the constructor throws on a null controller. A
    // controller given by the caller is kept.
    if (!services.controller) services.controller = std::make_shared<DailyChallengeModuleController>();
    return std::make_shared<DailyChallengeFacade>(std::move(config), std::move(services));
}

// A callback pointer can be null here: none is set if initialization never ran, and those for
// modes and texts are set only when their service was missing at that time.
DailyChallengeFacade::~DailyChallengeFacade() {
    if (awardsCallback_) awardsCallback_->Stop();
    if (modesCallback_) modesCallback_->Stop();
    if (textsCallback_) textsCallback_->Stop();
}

void DailyChallengeFacade::OnInitialize() {
    Services& s = services_;
    TakeService(s.appController);
    TakeService(s.zendesk);
    TakeService(s.gameModeController);
    TakeService(s.localizationController);
    TakeService(s.jsonProvider);
    TakeService(s.abController);
    TakeService(s.awardsManager);
    TakeService(s.zellUtils);
    // The field is a plain base::Object pointer, so the lookup goes through a local of the
    // concrete type. If nothing is found, network stays null.
    if (!s.network) {
        std::shared_ptr<network::QNetwork> queue;
        TakeService(queue);
        s.network = queue;
    }

    // One adapter instance goes both to the scheduler here and to the module below, so the two
    // work on the same object.
    notificationAdapter_ = std::make_shared<DailyChallengeNotificationAdapter>();
    if (s.addNotificationProvider) {
        s.addNotificationProvider(notificationAdapter_);
    } else {
        std::shared_ptr<LocalNotificationScheduler> scheduler;
        TakeService(scheduler);
        if (scheduler) scheduler->Add(notificationAdapter_);
    }

    auto levelsProvider = std::make_shared<DailyChallengeLevelsProvider>(s.controller);
    // The game mode controller may still be null at this point; the sender looks up its null
    // services when it uses them.
    _appStateSender = std::make_shared<game::DailyChallengeAppStateSender>(s.appController, s.zendesk,
                                                                           s.gameModeController, levelsProvider);
    adapterUi_ = std::make_shared<DailyChallengeAdapterUi>(s.zellUtils, s.menuRoads);
    previewProvider_ = std::make_shared<DailyChallengeLevelPreviewProvider>(s.previewLoader);

    DailyChallengeInitializationData data;
    data.challengeSettings = _featureConfig->DailyChallengeSettings;
    data.soundSettings = _featureConfig->SoundSettings;
    data.tabBarTemplate = _featureConfig->TabBarTemplate;
    data.appStateSender = _appStateSender;
    data.localizationController = s.localizationController;
    data.fontsController = s.fontsController;
    data.notificationAdapter = notificationAdapter_;
    data.jsonProvider = s.jsonProvider;
    data.appController = s.appController;
    data.abController = s.abController;
    data.awardsManager = s.awardsManager;
    data.network = s.network;
    data.enabledAutorotation = core::ScreenUtils::IsTablet();
    data.uiAdapter = adapterUi_;
    data.levelPreviewProvider = previewProvider_;
    data.localContent = _featureConfig->LocalContent;
    // The module may call this after the facade is destroyed, so the raw pointer is touched only
    // while alive_ can be locked.
    data.initialized = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) OnControllerInitialized();
    };
    // The data is moved away here, so whatever the module needs at start must already be in it.
    // Texts are the exception: they can follow through SetLocalizationController.
    s.controller->Initialize(std::move(data));
    // The app's texts are bound by an asset context that starts after this facade: the module
    // takes them when they come, before any of its screens opens.
    if (!s.localizationController) {
        // Only the first texts are taken: once localizationController is set, a further call
        // returns early.
        textsCallback_ = core::ProjectContext::AddCallback<localization::LocalizationControllerBase>(
            [this,
             alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<localization::LocalizationControllerBase> texts) {
                if (!alive.lock() || !texts || services_.localizationController) return;
                services_.localizationController = texts;
                services_.controller->SetLocalizationController(std::move(texts));
            },
            false);
    }

    // The game modes may be bound after this facade starts: the daily mode joins them then.
    if (s.gameModeController) {
        // Must come after _appStateSender is made, because the mode's provider is given that
        // sender and reads the requested day from it.
        RegisterGameMode(s.gameModeController);
    } else {
        modesCallback_ = core::ProjectContext::AddCallback<GameModeController>(
            [this, alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<GameModeController> modes) {
                if (alive.lock() && modes) RegisterGameMode(modes);
            },
            false);
    }
    RegisterFeatureSceneSettings(s.registerSceneSettings, ProjectScenes::Menu, _featureConfig->SceneSettings());
    if (s.registerBannersProvider) {
        s.registerBannersProvider(_featureConfig);
    } else {
        // DcBannerTemplate picks the tablet or the phone name at this moment. On a tablet with
        // only the phone name set it is empty, and no banner is registered.
        std::shared_ptr<BannersProviderController> banners;
        TakeService(banners);
        // The banner waits until the config names its templates.
        if (banners && !_featureConfig->DcBannerTemplate().empty())
            banners->Register(std::make_shared<DcBannersControllerProvider>(_featureConfig->BannersOrderPriority,
                                                                            _featureConfig->DcBannerTemplate()));
    }
    // DailyChallengeController() returns null until this line. The facade's own calls go through
    // services_.controller, which is set from construction on.
    _controller = s.controller;

    awardsCallback_ = core::ProjectContext::AddCallback<IAwardsInitializer>(
        [this, alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<IAwardsInitializer> awards) {
            if (alive.lock() && awards) awards->AddFeatureOptions(*this);
        },
        false);
}

// The hooks outlive this call: the provider keeps them and copies them into each strategy. They
// therefore hold alive_ weakly, or look up the module's objects each time they run.
void DailyChallengeFacade::RegisterGameMode(const std::shared_ptr<GameModeController>& modes) {
    DailyChallengeGameModeStrategy::Hooks hooks;
    hooks.openCalendarFromMenu = [this, alive = std::weak_ptr<bool>(alive_)] {
        // The calendar opens over the menu once its scene is there.
        SceneHelper::LoadSceneAsync(ProjectScenes::Menu, [this, alive] {
            if (alive.lock()) OpenCalendar(ShowCalendarPlacement::win_screen);
        });
    };
    // The two points are opposite corners, bottom-left first, and are widened to four. For (1, 2)
    // and (3, 4) the calendar gets (1, 2), (1, 4), (3, 4), (3, 2), each with z 0. The facade is
    // checked after the scene has loaded, as it may be gone by then.
    hooks.openCalendarWithStar = [this, alive = std::weak_ptr<bool>(alive_)](std::array<engine::Vector2, 2> star) {
        SceneHelper::LoadSceneAsync(ProjectScenes::Menu, [this, alive, star] {
            if (!alive.lock()) return;
            // World-corner order: bottom-left, top-left, top-right, bottom-right.
            const std::array<engine::Vector3, 4> corners{
                engine::Vector3{star[0].x, star[0].y, 0}, engine::Vector3{star[0].x, star[1].y, 0},
                engine::Vector3{star[1].x, star[1].y, 0}, engine::Vector3{star[1].x, star[0].y, 0}};
            // The played day's month stays selected, so that the star lands on its day.
            services_.controller->OpenCalendar(ShowCalendarPlacement::win_screen, corners, std::nullopt, false, false);
        });
    };
    hooks.restartFromLoseScreen = [] {
        if (auto module =
                dailychallenge::DailyChallengeContext::GetInstance<dailychallenge::DailyChallengeController>())
            module->RestartLevelFromLoseScreen();
    };
    // Tells the lose screen whether the day can be played again. Without the module the answer is
    // no; with UseCustomQvr it is yes without looking at files. Otherwise the file of the last
    // requested day must be in the cache together with its data, and a missing cache manager means
    // no.
    hooks.canRestartDay = [] {
        auto module = dailychallenge::DailyChallengeContext::GetInstance<dailychallenge::DailyChallengeController>();
        if (!module) return false;
        const auto settings =
            dailychallenge::DailyChallengeContext::GetInstance<const dailychallenge::DailyChallengeSettings>();
        if (settings && settings->UseCustomQvr) return true;
        auto* data = module->DataController();
        auto* cache = module->CacheManager();
        const auto* file =
            data ? data->GetFileByDateWithRepeatableReplacement(module->LastRequestedLevelDate) : nullptr;
        return cache && cache->IsFileAndDataExists(file);
    };
    // The registry is read on each call, so widgets registered after the mode still appear.
    // Without a registry the list is empty, and null wrappers are skipped.
    hooks.widgets = [] {
        std::vector<dailychallenge::DailyChallengeWidgetPair> pairs;
        std::shared_ptr<WinScreenWidgetsProvidersRegistry> registry;
        if (!core::ProjectContext::TryGetInstance(registry) || !registry) return pairs;
        for (const auto& wrapper : registry->GetWidgetsWrappers(GameMode::DailyChallenge))
            if (wrapper)
                pairs.push_back({uielements::ElementTemplate<uielements::AbstractWidgetController>{
                                     wrapper->WidgetControllerTemplate()},
                                 wrapper->WidgetData()});
        return pairs;
    };
    // The provider holds the sender weakly, so registering the mode does not keep the sender
    // alive.
    modes->RegisterGameModeProvider(GameMode::DailyChallenge, std::make_shared<DailyChallengeGameModeProvider>(
                                                                  modes->Services(), *modes, _appStateSender,
                                                                  services_.localizationController, std::move(hooks)));
}

void DailyChallengeFacade::OnControllerInitialized() {
    // The check keeps SetInitialized to one call if the module reports more than once.
    if (!IsInitialized()) SetInitialized();
}

void DailyChallengeFacade::OpenCalendar(ShowCalendarPlacement placement) {
    services_.controller->OpenCalendar(placement, std::nullopt, std::nullopt, true, false);
}

void DailyChallengeFacade::OpenCalendar(ShowCalendarPlacement placement, core::DateTime dateTime) {
    services_.controller->OpenCalendar(placement, std::nullopt, dateTime, true, false);
}

bool DailyChallengeFacade::OpenCalendar(int year, int month) {
    // The range is checked before a date is built: year 2024 with month 2 opens on 1 February
    // 2024, while month 13 returns false and leaves the calendar alone.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    OpenCalendar(ShowCalendarPlacement::awards, core::DateTime::FromFields(year, month, 1));
    return true;
}

bool DailyChallengeFacade::TryCreatePopUpProvider(std::shared_ptr<IPopUpProvider>& provider) {
    // The caller and the sender share one provider. Before initialization there is no sender, so
    // only the caller gets it; the result is true either way.
    auto created = std::make_shared<DcPopUpProvider>();
    if (_appStateSender) _appStateSender->SetPopUpProvider(created);
    provider = created;
    return true;
}

void DailyChallengeFacade::ResetPopUpProvider() {
    // Drops the sender's reference only; a provider already handed out lives on with its holder.
    if (_appStateSender) _appStateSender->SetPopUpProvider(nullptr);
}

}  // namespace game
