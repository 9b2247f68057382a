#include "app/game/PlayScenes.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/SceneContexts/GameSceneContext.hpp"
#include "game/SceneContexts/MenuSceneContext.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowTemplates.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"

namespace app {

class PlaySession {
public:
    // The main menu's templates, added to each menu scene's window manager.
    ui::UiSceneSettings menuTemplates;
    base::ScopedConnection gameWindowOpened;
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

}  // namespace

base::Result<void> PlayScenes::Install() {
    SessionSlot() = std::make_unique<PlaySession>();
    game::MainMenuWindowTemplates::Register(SessionSlot()->menuTemplates);
    // The menu scene opens on the main menu.
    game::MenuSceneContext::OpenFirstWindow = [](ui::WindowsManager& windows) {
        PlaySession* s = SessionSlot().get();
        if (!s) return;
        windows.AddUiSceneSettings(&s->menuTemplates);
        game::MainMenuWindowController::OpenWindow(windows);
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
game::SaveDataManager* PlayScenes::Saves() { return Service<game::SaveDataManager>().get(); }
game::GameModeController* PlayScenes::Modes() { return Service<game::GameModeController>().get(); }
int PlayScenes::MatchesOpened() { return Session() ? Session()->matchesOpened : 0; }

}  // namespace app
