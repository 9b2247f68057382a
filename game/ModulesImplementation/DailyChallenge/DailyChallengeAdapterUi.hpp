#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

// The daily challenge's screens' way back to the app: the menu, the tab bar and the loading screen.
class DailyChallengeAdapterUi final : public IDailyChallengeAdapterUi {
public:
    // How the menu is reached: its page over the current windows manager while the menu scene is
    // loaded (empty: the main menu's page), else a load of the menu scene (empty: the scene
    // helper's load).
    struct MenuRoads {
        std::function<void(ui::IWindowsManager&)> openMainMenu;
        std::function<void()> loadMenuScene;
    };

    explicit DailyChallengeAdapterUi(std::shared_ptr<wrappers::IZellUtils> zellUtils, MenuRoads roads = {})
        : _zellUtils(std::move(zellUtils)), roads_(std::move(roads)) {}

    // The windows manager bound in the project context; null when there is none.
    ui::IWindowsManager* GetWindowsManager() override;
    // Back to the awards screen when the calendar was opened over it, else the menu.
    void OnBackEscape() override;
    // DailyChallenge: nothing; Main: the menu; any other is an argument-out-of-range error ("type").
    void OnTabBarClick(TabBarButtonType type) override;
    // The tab bar's buttons with the daily challenge's own among them.
    std::vector<TabBarButtonType> GetTabBarButtons() override;
    // A loading screen already on top keeps it and adds the action to its closing actions, so
    // that every caller is told when it closes.
    void ShowLoadingScreen(std::function<void()> onLoadingScreenClosed) override;
    void CloseLoadingScreen() override;

    void OpenMenu();

    static constexpr const char* MenuSceneName = "Menu";

private:
    std::shared_ptr<wrappers::IZellUtils> _zellUtils;
    MenuRoads roads_;
};

}  // namespace game
