#include "app/game/PlayScenes.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/Game/Levels/LevelsContent.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Ads/GsInterController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/SceneContexts/GameSceneContext.hpp"
#include "game/SceneContexts/MenuSceneContext.hpp"
#include "game/SceneContexts/WindowsManagersResolver.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"

namespace app {

class PlaySession {
public:
    std::shared_ptr<themes::ThemeManager> themes;
    std::shared_ptr<localization::EnglishTextsProvider> texts;
    std::unique_ptr<localization::LocalizationController> localization;
    std::shared_ptr<localization::LocalizationListener> listener;
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::SaveDataManager> saves;
    game::LevelsContent levels;
    std::shared_ptr<game::PendraAdsManager> ads;
    std::shared_ptr<game::SoundManager> sound;
    std::shared_ptr<game::PendraAnalytics> analytics;
    std::shared_ptr<wrappers::ZellConfig> config;
    std::shared_ptr<game::RewardedFacade> rewarded;
    std::shared_ptr<game::GameModeController> modes;
    // Never due until the rate-us prompt arrives, so every result page runs its interstitial step.
    std::shared_ptr<rateus::RateUsController> rateUs;
    std::shared_ptr<game::ISceneLoader> scenes = std::make_shared<game::SceneHelperLoader>();
    std::shared_ptr<wrappers::ZellUtilsAndroid> utils;
    std::shared_ptr<game::UserProfileManager> userProfile;
    std::shared_ptr<game::ConfigurableSceneSettingsController> sceneSettings =
        std::make_shared<game::ConfigurableSceneSettingsController>();
    std::shared_ptr<game::WindowsManagersResolver> windowsResolver;
    std::shared_ptr<game::IMatchServicesFactory> matchServices;
    base::ScopedConnection gameWindowOpened;
    int matchesOpened = 0;
};

namespace {

std::unique_ptr<PlaySession>& SessionSlot() {
    static std::unique_ptr<PlaySession> session;
    return session;
}

class PlayProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {
        PlaySession* s = SessionSlot().get();
        if (!s) return;
        Bind<game::PendraAdsManager>(s->ads);
        Bind<game::IAdsManager>(s->ads);
        Bind<game::IRateUsController>(s->rateUs);
        Bind<game::SoundManager>(s->sound);
        Bind<game::PendraAnalytics>(s->analytics);
        Bind<game::SaveDataManager>(s->saves);
        Bind<game::GameModeController>(s->modes);
        Bind<game::ISceneLoader>(s->scenes);
        Bind<localdatastorage::LocalStorage>(s->storage);
        Bind<wrappers::IConfigController>(s->config);
        Bind<game::UserProfileManager>(s->userProfile);
        Bind<game::ConfigurableSceneSettingsController>(s->sceneSettings);
        Bind<game::WindowsManagersResolver>(s->windowsResolver);
        Bind<game::IMatchServicesFactory>(s->matchServices);
        Bind<ui::ILocalizationListener>(s->listener);
    }
};

// What every match of this start is handed.
class PlayMatchServices final : public game::IMatchServicesFactory {
public:
    game::MatchServices Create(bool isTablet) override {
        PlaySession* session = SessionSlot().get();
        game::MatchServices services;
        if (!session) return services;
        services.AdsManager = session->ads;
        services.RewardedFacade = session->rewarded;
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(session->saves);
        services.Analytics = session->analytics;
        services.GameModeController = session->modes->MatchHandler();
        services.Tutorial = session->levels.Tutorial;
        services.IsTablet = isTablet;
        game::GsInterServices inter;
        inter.AdsManager = session->ads;
        inter.Config = session->config;
        std::weak_ptr<game::SaveDataManager> saves = session->saves;
        inter.TotalCompletions = [saves] {
            auto locked = saves.lock();
            return locked ? static_cast<int>(locked->LevelsProgress().GetTotalCompletionsCount()) : 0;
        };
        services.CreateGsInterController = game::GsInterController::Factory(std::move(inter));
        return services;
    }
};

}  // namespace

base::Result<void> PlayScenes::Install() {
    auto session = std::make_unique<PlaySession>();
    auto content = game::LevelsContent::Load(engine::Application::ContentPath());
    if (!content) return base::Fail(content.error().message);
    session->levels = std::move(*content);

    if (auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json")) {
        session->themes = std::make_shared<themes::ThemeManager>();
        session->themes->Init(*catalog);
        session->themes->SetTheme(0);
    }
    session->texts = std::make_shared<localization::EnglishTextsProvider>();
    // A file that cannot be read leaves the keys showing: the game stays playable.
    (void)session->texts->LoadJson(engine::Application::ContentPath() / "localization" / "Source" / "en.json");
    session->localization = std::make_unique<localization::LocalizationController>(session->texts);
    session->localization->Initialize();
    session->listener = std::make_shared<localization::LocalizationListener>(session->localization.get());

    session->utils = std::make_shared<wrappers::ZellUtilsAndroid>();
    session->storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                        session->utils);
    session->userProfile =
        std::make_shared<game::UserProfileManager>(session->storage, nullptr, core::ApplicationUtils::SaveDirectory());
    session->userProfile->Initialize();
    session->windowsResolver = std::make_shared<game::WindowsManagersResolver>(nullptr, session->utils);
    session->matchServices = std::make_shared<PlayMatchServices>();
    session->saves = std::make_shared<game::SaveDataManager>(session->levels.Blocks, session->storage);
    session->saves->Initialize();
    session->ads = game::PendraAdsManager::Create();
    session->ads->Initialize();
    session->sound = std::make_shared<game::SoundManager>();
    session->analytics = std::make_shared<game::PendraAnalytics>(session->saves);
    session->config = wrappers::ZellConfig::Create();
    // Hints and swaps are paid by rewarded ads under the shipped reward keys; without the asset
    // they are simply not offered.
    if (auto rewardedSettings =
            rewarded::RewardedManagerSettings::Load(engine::Application::ContentPath() / "settings" /
                                                    std::string(rewarded::RewardedManagerSettings::AssetName)))
        session->rewarded = std::make_shared<game::RewardedFacade>(std::move(*rewardedSettings), session->ads,
                                                                   session->sound, session->config);

    auto catalogProvider = std::make_shared<game::LevelsFromCatalogProvider>(
        session->levels.Storage, *session->levels.Catalogs, session->saves->LevelsProgress());
    game::GameModeServices modes;
    modes.SaveDataManager = session->saves;
    modes.LevelsProvider =
        std::make_shared<game::LevelsFromBlockProvider>(catalogProvider, session->saves->DifficultyBlocks());
    modes.Tutorial = session->levels.Tutorial;
    modes.AdsManager = session->ads;
    modes.RewardedFacade = session->rewarded;
    modes.Progress = std::make_shared<game::SaveDataMatchProgress>(session->saves);
    modes.Analytics = session->analytics;
    modes.Scenes = session->scenes;
    // The match's end opens the result page in the game scene's windows; its buttons start the
    // next match or load the menu.
    session->rateUs = std::make_shared<rateus::RateUsController>(rateus::RateUsConfig{}, nullptr);
    session->rateUs->Initialize();
    modes.RateUs = session->rateUs;
    session->modes = std::make_shared<game::GameModeController>(modes);
    SessionSlot() = std::move(session);

    engine::Resources::RegisterTemplate("ProjectContext", [] {
        auto* object = engine::GameObject::Create("ProjectContext");
        object->AddComponent<PlayProjectContext>();
        return object;
    });
    core::ProjectContext::InitializeStatic();
    // The facade is handed all it needs: it starts at once, not behind the remote configuration,
    // which on the desktop waits for an app controller this start does not run.
    if (SessionSlot()->rewarded) SessionSlot()->rewarded->Initialize();

    engine::SceneManager::Register("Bootstrap", [] {
        PlaySession& s = *SessionSlot();
        // A fresh profile plays the guided match first.
        if (!s.saves->TutorialProgress().WasOnboardingCompleted())
            s.modes->RequestGameStart(game::GameMode::Default, false, "tutorial");
        else game::SceneHelper::LoadScene(game::ProjectScenes::Menu);
    });
    // Until the main menu: the menu continues the saved match, or starts the next.
    game::MenuSceneContext::OpenFirstWindow = [](ui::WindowsManager&) {
        if (PlaySession* s = SessionSlot().get()) s->modes->RequestGameStart(game::GameMode::Default, true, "menu");
    };
    engine::SceneManager::Register("Menu", game::MenuSceneContext::BuildScene);
    engine::SceneManager::Register("Game", game::GameSceneContext::BuildScene);
    SessionSlot()->gameWindowOpened =
        ui::WindowsManager::OpenWindowStatic.Connect([](ui::IWindowController* window, ui::IWindowsManager*) {
            PlaySession* s = SessionSlot().get();
            if (s && dynamic_cast<game::GameWindowController*>(window)) ++s->matchesOpened;
        });
    return {};
}

void PlayScenes::Remove() {
    if (game::GameSceneContext* context = game::GameSceneContext::Current())
        if (const auto& match = context->GameInstance()) match->Dispose();
    game::MenuSceneContext::OpenFirstWindow = nullptr;
    game::SceneHelper::ResetForTests();
    SessionSlot().reset();
    // A second start in the same process (the start-up benchmark's, the tests') binds afresh.
    wrappers::WrapperContext::Reset();
    core::ProjectContext::ResetForTests();
}

PlaySession* PlayScenes::Session() { return SessionSlot().get(); }

game::GameInstance* PlayScenes::Match() {
    game::GameSceneContext* context = Session() ? game::GameSceneContext::Current() : nullptr;
    return context ? context->GameInstance().get() : nullptr;
}
game::SaveDataManager* PlayScenes::Saves() { return Session() ? Session()->saves.get() : nullptr; }
game::GameModeController* PlayScenes::Modes() { return Session() ? Session()->modes.get() : nullptr; }
int PlayScenes::MatchesOpened() { return Session() ? Session()->matchesOpened : 0; }

}  // namespace app
