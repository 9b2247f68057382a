/*
 * Routes the daily challenge screens' requests to the current windows manager, which is looked up
 * anew on each call rather than kept. The back key and the Main tab can both end in OpenMenu,
 * which opens the menu page if the menu scene is active and loads that scene otherwise. The
 * loading screen calls do nothing without a manager.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAdapterUi.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/UI/TabBar/TabBarHelper.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"

namespace game {

ui::IWindowsManager* DailyChallengeAdapterUi::GetWindowsManager() {
    return FeaturePlayRequest::CurrentWindowsManager();
}

void DailyChallengeAdapterUi::OnBackEscape() {
    // The calendar a cup of the awards screen opened stands right above that screen: the back key
    // returns there, as it does from any page the player came from. From anywhere else (the menu,
    // a finished daily match's result) it leads to the menu.
    if (auto* manager = dynamic_cast<ui::WindowsManager*>(GetWindowsManager()); manager && manager->Stack()) {
        const std::vector<base::TypeKey> types = manager->Stack()->Types();
        // The window right below the top decides: with three types on the stack, index 1 is
        // checked. The size test must come first, since with fewer than two types the unsigned
        // subtraction would wrap round.
        if (types.size() >= 2 && types[types.size() - 2] == base::TypeKey::Of<awards::AwardsScreenVc>()) {
            manager->Back(nullptr);
            return;
        }
    }
    OpenMenu();
}

void DailyChallengeAdapterUi::OnTabBarClick(TabBarButtonType type) {
    switch (type) {
        case TabBarButtonType::DailyChallenge: return;
        case TabBarButtonType::Main: OpenMenu(); return;
        default: throw base::ArgumentOutOfRangeException("type");
    }
}

std::vector<TabBarButtonType> DailyChallengeAdapterUi::GetTabBarButtons() {
    return TabBarHelper::CreateAllButtons(TabBarButtonType::DailyChallenge);
}

void DailyChallengeAdapterUi::ShowLoadingScreen(std::function<void()> onLoadingScreenClosed) {
    ui::IWindowsManager* manager = GetWindowsManager();
    // No screen opens in this case, and the callback is dropped without being run.
    if (!manager) return;
    // The cast also gives null when nothing is on top, which leads to opening a new screen below.
    if (auto* top = dynamic_cast<uielements::LoadingScreen*>(manager->GetTop())) {
        top->Open(std::move(onLoadingScreenClosed));
        return;
    }
    manager->Open<uielements::LoadingScreen, ui::Action>(ui::Action(std::move(onLoadingScreenClosed)), false);
}

void DailyChallengeAdapterUi::CloseLoadingScreen() {
    if (ui::IWindowsManager* manager = GetWindowsManager()) manager->Close<uielements::LoadingScreen>(true);
}

void DailyChallengeAdapterUi::OpenMenu() {
    if (engine::SceneManager::GetActiveScene().name() == MenuSceneName) {
        ui::IWindowsManager* manager = GetWindowsManager();
        // With the menu scene active but no manager, the call ends here and does not fall back to
        // loading the scene.
        if (!manager) return;
        if (roads_.openMainMenu) roads_.openMainMenu(*manager);
        else MainMenuWindowController::OpenWindow(*manager);
        return;
    }
    if (roads_.loadMenuScene) roads_.loadMenuScene();
    else SceneHelper::LoadScene(ProjectScenes::Menu);
}

}  // namespace game
