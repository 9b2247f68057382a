#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"

namespace game {

// The buttons of the bottom tab bar: the main screen, and the daily challenge while that feature
// is on. One shared list, rebuilt by every `CreateAllButtons`. Main thread.
class TabBarHelper {
public:
    using TabBarButtonType = uielements::TabBarButtonType;
    using ButtonList = std::vector<TabBarButtonType>;

    static constexpr std::string_view _LogTag = "[UI] [TabBar]";

    // Main, DailyChallenge when enabled, then `mandatoryButton` unless it is Empty or listed.
    static ButtonList& CreateAllButtons(TabBarButtonType mandatoryButton);
    static void ClearButtons();
    static ButtonList& ClearInternalCache();
    static ButtonList& GetButtons();

    static ButtonList& AddMainButton(ButtonList& list);
    static ButtonList& AddMeButton(ButtonList& list);
    static ButtonList& AddDcButton(ButtonList& list);
    // Adds DailyChallenge only while the daily-challenge facade is bound and enabled.
    static ButtonList& TryAddDcButton(ButtonList& list);

    static void ShowLogicTabBar(uielements::TabBarController* tabBarController, TabBarButtonType activeButton,
                                engine::GameObject* safeAreaBackground);
    // Two or more buttons show the bar with `activeButton` active; fewer hide it. The safe-area
    // background behind the bar is active exactly while the bar has more than one button.
    static void ShowLogicTabBar(uielements::TabBarController* tabBarController, TabBarButtonType activeButton,
                                const ButtonList& buttonList, engine::GameObject* safeAreaBackground);

private:
    static ButtonList _TabBarButtonList;
};

}  // namespace game
