/*
 * Registers the builders of the "Menu" and "Game" scenes and keeps one session in a static slot,
 * filled by Install and emptied by Remove. A handler on the window manager's static open event
 * counts game windows into that session. The match, the saves and the modes are looked up at each
 * call, in the current scene context or the project context, so nothing here has to be refreshed
 * when a scene changes.
 */
#include "app/game/PlayScenes.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/SceneContexts/GameSceneContext.hpp"
#include "game/SceneContexts/MenuSceneContext.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/UI/Windows/GameWindow/GameWindowController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"

namespace app {

class PlaySession {
public:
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
    // With no project context the lookup is not tried, and the caller gets null as it does for a
    // service that is not found.
    return core::ProjectContext::IsProjectContext() && core::ProjectContext::TryGetInstance(found) ? found : nullptr;
}

}  // namespace

base::Result<void> PlayScenes::Install() {
    SessionSlot() = std::make_unique<PlaySession>();
    engine::SceneManager::Register("Menu", game::MenuSceneContext::BuildScene);
    engine::SceneManager::Register("Game", game::GameSceneContext::BuildScene);
    // The slot must be filled before this line, which stores the connection in the session.
    SessionSlot()->gameWindowOpened =
        ui::WindowsManager::OpenWindowStatic.Connect([](ui::IWindowController* window, ui::IWindowsManager*) {
            // The session is read from the slot at each event, not captured, so an event that
            // finds the slot empty counts nothing.
            PlaySession* s = SessionSlot().get();
            if (s && dynamic_cast<game::GameWindowController*>(window)) ++s->matchesOpened;
        });
    return {};
}

void PlayScenes::Remove() {
    // The match is disposed first, while its scene context can still be reached; a stop from the
    // menu finds no context and skips this.
    if (game::GameSceneContext* context = game::GameSceneContext::Current())
        if (const auto& match = context->GameInstance()) match->Dispose();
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
// The shared pointer ends with this statement, so the raw one owns nothing and holds only while
// something else keeps the service.
game::SaveDataManager* PlayScenes::Saves() { return Service<game::SaveDataManager>().get(); }
game::GameModeController* PlayScenes::Modes() { return Service<game::GameModeController>().get(); }
int PlayScenes::MatchesOpened() { return Session() ? Session()->matchesOpened : 0; }

}  // namespace app
