#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Ref.hpp"
#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"
#include "game/Game/Match/GameInstanceSetup.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/UI/Themes/CameraColorThemeSetter.hpp"
#include "modules/core/Contexts/SceneContext.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace ui {
class WindowsManager;
}

namespace game {

class GameGridView;
class GameInstance;
class GameModeController;
class PendraAdsManager;
class SaveDataManager;

// The services a new match is handed, made by the project (the tutorial script, the ads, the
// rewarded facade, the analytics, the interstitials between moves).
class IMatchServicesFactory : public virtual base::Object {
public:
    virtual MatchServices Create(bool isTablet) = 0;
};

// The game scene's context: its window manager started and bound, the features' game templates
// added (the daily challenge's only in its own mode), the screen kept awake while the game or
// settings window is open, then the match built from the current game mode and opened in the game
// window. The match goes with the scene.
class GameSceneContext : public core::SceneContext, public IConfigurableSceneSettings {
public:
    // Editor fields, set by the scene's builder before the object wakes.
    engine::Ref<ui::WindowsManager> _windowsManager;
    CameraColorThemeSetter _cameraColorThemeSetter;
    engine::Ref<GameGridView> _gameGridView;
    engine::Ref<engine::EventSystem> _eventSystem;
    std::shared_ptr<ui::UiSceneSettings> _sceneSettings;

    ProjectScenes Scene() const override { return ProjectScenes::Game; }
    void LoadSceneSettings() override;

    const std::shared_ptr<game::GameInstance>& GameInstance() const noexcept { return _gameInstance; }
    void SetGameInstance(std::shared_ptr<game::GameInstance> gameInstance) { _gameInstance = std::move(gameInstance); }

    // The setup of the next match from the game mode's saved entry: the saved bot and hand size of
    // a continued match (a damaged saved hand deals five), Medium and five tiles for a new one, and
    // its first mover. The level and the saver are the caller's.
    static GameInstanceSetup CreateSetup(GameInstanceEntryData entry, bool isShowingOnboarding, int levelIndex);
    // Builds the match from the current game mode into `GameInstance`.
    void SetupGameInstance();

    // Builds the game scene: a camera, the board, the UI root with the scene's templates, and this
    // context.
    static void BuildScene();

    // The game scene's context while the scene lives.
    static GameSceneContext* Current();

protected:
    void InitContainer() override;
    void OnDestroy() override;

private:
    void OnContextInitialized();
    void StartGame();

    std::shared_ptr<GameModeController> _gameModeController;
    std::shared_ptr<PendraAdsManager> _pendraAdsManager;
    std::shared_ptr<SaveDataManager> _saveDataManager;
    bool _isShowingOboarding = false;
    std::shared_ptr<game::GameInstance> _gameInstance;
    // The daily challenge's templates, kept while they are in the window manager.
    std::shared_ptr<ui::UiSceneSettingsBase> _featureSceneSettings;
    base::ScopedConnection initializedConnection_;
};

}  // namespace game
