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
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridViewTemplates.hpp"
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
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScoreView.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTemplates.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "game/UI/Windows/WinScreen/WinScreenTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"

namespace app {

namespace {

// Scene loads asked for inside a frame (a button, the end of a match) run at its end.
class SceneLoader final : public game::ISceneLoader {
public:
    void LoadScene(game::ProjectScenes scene) override { engine::SceneManager::LoadScene(Name(scene)); }
    void LoadSceneAsync(game::ProjectScenes scene) override { (void)engine::SceneManager::LoadSceneAsync(Name(scene)); }
    static const char* Name(game::ProjectScenes scene) {
        switch (scene) {
            case game::ProjectScenes::Menu: return "Menu";
            case game::ProjectScenes::Game: return "Game";
            default: return "Bootstrap";
        }
    }
};

}  // namespace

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
    std::shared_ptr<SceneLoader> scenes = std::make_shared<SceneLoader>();
    // The game scene's.
    std::unique_ptr<ui::UiSceneSettings> sceneSettings;
    std::shared_ptr<game::GameInstance> match;
    engine::Ref<engine::GameObject> window;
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
    }
};

// The game scene as the game scene context builds it: its services, the board, the window's
// canvas, then the match from the game mode, opened in the game window.
void BuildGameScene() {
    PlaySession& s = *SessionSlot();
    s.ads->SetShouldDisplayBanner(true);
    s.match.reset();

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(game::ScoreView::ThemeColor("Background"));
    game::GridViewTemplates::Register();
    auto* board =
        engine::Resources::Instantiate(game::GridViewTemplates::GameGridView)->GetComponent<game::GameGridView>();

    s.sceneSettings = std::make_unique<ui::UiSceneSettings>();
    game::GameWindowTemplates::Register(*s.sceneSettings);
    game::TileBagTemplates::Register(*s.sceneSettings);
    game::SettingsWindowTemplates::Register(*s.sceneSettings);
    game::AboutWindowTemplates::Register(*s.sceneSettings);
    game::WinScreenTemplates::Register(*s.sceneSettings);
    ui::UiRoot root = ui::UiRoot::Create({.localization = s.listener, .settings = {s.sceneSettings.get()}});
    root.Canvas()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root.Canvas()->SetWorldCamera(camera);
    auto* manager = root.Manager();
    engine::Ref<game::GameGridView> boardRef = board;
    engine::Ref<engine::Camera> cameraRef = camera;
    engine::Ref<ui::WindowsManager> managerRef = manager;

    // The window opens once the canvas has its size.
    engine::Tweens::DelayedCall(0, [boardRef, cameraRef, managerRef] {
        PlaySession* session = SessionSlot().get();
        game::GameGridView* view = boardRef.Get();
        ui::WindowsManager* windows = managerRef.Get();
        game::BaseGameModeStrategy* strategy = session ? session->modes->GameStrategy() : nullptr;
        if (!session || !view || !windows || !strategy || !strategy->LevelData()) return;
        const auto* canvasRect = windows->GetComponentInParent<engine::RectTransform>();
        view->SetReferencePixelSize(cameraRef.Get(), canvasRect ? canvasRect->rect().height : 1920.0f);

        const bool onboarding = !session->saves->TutorialProgress().WasOnboardingCompleted();
        game::GameInstanceSetup setup;
        game::BalanceConfig balance = game::BalanceConfig::CreateDefault();
        auto saver = std::make_shared<game::DefaultGameInstanceSaver>(session->saves);
        game::GameInstanceEntryData entry = strategy->EntryData();
        setup.BotConfig = balance.BotsConfig.GetBotConfig(entry.HasEntryData ? entry.BotType : game::BotType::Medium);
        setup.LevelData = *strategy->LevelData();
        setup.LevelIndex = session->saves->LevelsProgress().GetTotalCompletionsCount();
        setup.LetterHandSize = entry.HasEntryData && !entry.UserHand.empty() ? static_cast<int>(entry.UserHand.size())
                                                                             : game::Constants::Game::LetterHandSize;
        setup.FirstMovePlayer = game::GameInstanceSetup::ChooseFirstMovePlayer(entry, onboarding);
        setup.EntryData = std::move(entry);
        setup.BalanceConfig = balance;
        setup.InstanceSaver = saver;
        setup.IsShowingOnboarding = onboarding;

        game::MatchServices services;
        services.AdsManager = session->ads;
        services.RewardedFacade = session->rewarded;
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(session->saves);
        services.Analytics = session->analytics;
        services.GameModeController = session->modes->MatchHandler();
        services.Tutorial = session->levels.Tutorial;
        services.IsTablet = windows->IsTablet();
        game::GsInterServices inter;
        inter.AdsManager = session->ads;
        inter.Config = session->config;
        std::weak_ptr<game::SaveDataManager> saves = session->saves;
        inter.TotalCompletions = [saves] {
            auto locked = saves.lock();
            return locked ? static_cast<int>(locked->LevelsProgress().GetTotalCompletionsCount()) : 0;
        };
        services.CreateGsInterController = game::GsInterController::Factory(std::move(inter));

        session->match = std::make_shared<game::GameInstance>(
            std::move(setup), view->ForMatch(), std::make_shared<game::GameWindowsManagerAdapter>(windows),
            std::move(services));
        saver->Init(*session->match);
        strategy->SetGameInstance(session->match);
        windows->Open<game::GameWindowController>(game::GameWindowSettings(session->match.get()), false);
        ++session->matchesOpened;
        strategy->OnLevelStarted();
    });
}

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

    session->storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                        std::make_shared<wrappers::ZellUtilsAndroid>());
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
        else s.scenes->LoadScene(game::ProjectScenes::Menu);
    });
    // Until the main menu: continue the saved match, or start the next.
    engine::SceneManager::Register("Menu", [] {
        PlaySession& s = *SessionSlot();
        s.ads->SetShouldDisplayBanner(false);
        s.ads->ClearBannerState();
        if (s.match) s.match->Dispose();
        s.match.reset();
        s.modes->RequestGameStart(game::GameMode::Default, true, "menu");
    });
    engine::SceneManager::Register("Game", BuildGameScene);
    return {};
}

void PlayScenes::Remove() {
    if (auto& session = SessionSlot()) {
        if (session->match) session->match->Dispose();
        session->match.reset();
    }
    SessionSlot().reset();
    // A second start in the same process (the start-up benchmark's, the tests') binds afresh.
    wrappers::WrapperContext::Reset();
    core::ProjectContext::ResetForTests();
}

PlaySession* PlayScenes::Session() { return SessionSlot().get(); }

game::GameInstance* PlayScenes::Match() { return Session() ? Session()->match.get() : nullptr; }
game::SaveDataManager* PlayScenes::Saves() { return Session() ? Session()->saves.get() : nullptr; }
game::GameModeController* PlayScenes::Modes() { return Session() ? Session()->modes.get() : nullptr; }
int PlayScenes::MatchesOpened() { return Session() ? Session()->matchesOpened : 0; }

}  // namespace app
