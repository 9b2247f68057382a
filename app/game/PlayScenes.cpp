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

template <class T>
std::shared_ptr<T> Service() {
    std::shared_ptr<T> found;
    return core::ProjectContext::IsProjectContext() && core::ProjectContext::TryGetInstance(found) ? found : nullptr;
}

// The game scene as the game scene context builds it: its services, the board, the window's
// canvas, then the match from the game mode, opened in the game window.
void BuildGameScene() {
    PlaySession& s = *SessionSlot();
    if (auto ads = Service<game::PendraAdsManager>()) ads->SetShouldDisplayBanner(true);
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
    ui::UiRoot root =
        ui::UiRoot::Create({.localization = Service<ui::ILocalizationListener>(), .settings = {s.sceneSettings.get()}});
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
        auto modes = Service<game::GameModeController>();
        auto saves = Service<game::SaveDataManager>();
        game::BaseGameModeStrategy* strategy = modes ? modes->GameStrategy() : nullptr;
        if (!session || !saves || !view || !windows || !strategy || !strategy->LevelData()) return;
        const auto* canvasRect = windows->GetComponentInParent<engine::RectTransform>();
        view->SetReferencePixelSize(cameraRef.Get(), canvasRect ? canvasRect->rect().height : 1920.0f);

        const bool onboarding = !saves->TutorialProgress().WasOnboardingCompleted();
        game::GameInstanceSetup setup;
        game::BalanceConfig balance = game::BalanceConfig::CreateDefault();
        auto saver = std::make_shared<game::DefaultGameInstanceSaver>(saves);
        game::GameInstanceEntryData entry = strategy->EntryData();
        setup.BotConfig = balance.BotsConfig.GetBotConfig(entry.HasEntryData ? entry.BotType : game::BotType::Medium);
        setup.LevelData = *strategy->LevelData();
        setup.LevelIndex = saves->LevelsProgress().GetTotalCompletionsCount();
        setup.LetterHandSize = entry.HasEntryData && !entry.UserHand.empty() ? static_cast<int>(entry.UserHand.size())
                                                                             : game::Constants::Game::LetterHandSize;
        setup.FirstMovePlayer = game::GameInstanceSetup::ChooseFirstMovePlayer(entry, onboarding);
        setup.EntryData = std::move(entry);
        setup.BalanceConfig = balance;
        setup.InstanceSaver = saver;
        setup.IsShowingOnboarding = onboarding;

        // The match's services, as the project context bound them.
        game::MatchServices services;
        services.AdsManager = Service<game::IAdsManager>();
        services.RewardedFacade = Service<game::RewardedFacade>();
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        services.Analytics = Service<game::PendraAnalytics>();
        services.GameModeController = modes->MatchHandler();
        services.Tutorial = modes->Services().Tutorial;
        services.IsTablet = windows->IsTablet();
        game::GsInterServices inter;
        inter.AdsManager = Service<game::PendraAdsManager>();
        inter.Config = Service<wrappers::IConfigController>();
        std::weak_ptr<game::SaveDataManager> weakSaves = saves;
        inter.TotalCompletions = [weakSaves] {
            auto locked = weakSaves.lock();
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
    SessionSlot() = std::make_unique<PlaySession>();
    // Until the main menu: continue the saved match, or start the next.
    engine::SceneManager::Register("Menu", [] {
        PlaySession& s = *SessionSlot();
        if (auto ads = Service<game::PendraAdsManager>()) {
            ads->SetShouldDisplayBanner(false);
            ads->ClearBannerState();
        }
        if (s.match) s.match->Dispose();
        s.match.reset();
        if (auto modes = Service<game::GameModeController>())
            modes->RequestGameStart(game::GameMode::Default, true, "menu");
    });
    engine::SceneManager::Register("Game", BuildGameScene);
    return {};
}

std::shared_ptr<game::ISceneLoader> PlayScenes::Loader() { return SessionSlot() ? SessionSlot()->scenes : nullptr; }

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
game::SaveDataManager* PlayScenes::Saves() { return Service<game::SaveDataManager>().get(); }
game::GameModeController* PlayScenes::Modes() { return Service<game::GameModeController>().get(); }
int PlayScenes::MatchesOpened() { return Session() ? Session()->matchesOpened : 0; }

}  // namespace app
