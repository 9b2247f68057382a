/*
 * Decides which buttons the tab bar offers and whether it is worth showing. The buttons are
 * gathered in one static list, which is rebuilt from scratch and handed out by reference, then
 * copied before it reaches the bar. A bar with fewer than two buttons is hidden.
 */
#include "game/UI/TabBar/TabBarHelper.hpp"

#include <algorithm>
#include <memory>

#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

// Shared by all callers: a reference returned earlier sees every later clear and rebuild.
TabBarHelper::ButtonList TabBarHelper::_TabBarButtonList;

namespace {

// Counts as off when there is no project context or no facade registered in it, so the button is
// simply left out.
bool IsDailyChallengeOn() {
    if (!core::ProjectContext::IsProjectContext()) return false;
    std::shared_ptr<IDailyChallengeFacade> facade;
    return core::ProjectContext::TryGetInstance(facade) && facade && facade->IsEnabled();
}

}  // namespace

// The order is fixed: Main, then the daily challenge if it is on, then the mandatory button unless
// already listed. Asking for Me with the challenge off gives Main, Me; asking for Main adds
// nothing.
TabBarHelper::ButtonList& TabBarHelper::CreateAllButtons(TabBarButtonType mandatoryButton) {
    _TabBarButtonList.clear();
    AddMainButton(_TabBarButtonList);
    TryAddDcButton(_TabBarButtonList);
    if (mandatoryButton != TabBarButtonType::Empty &&
        std::find(_TabBarButtonList.begin(), _TabBarButtonList.end(), mandatoryButton) == _TabBarButtonList.end())
        _TabBarButtonList.push_back(mandatoryButton);
    return _TabBarButtonList;
}

void TabBarHelper::ClearButtons() { _TabBarButtonList.clear(); }

TabBarHelper::ButtonList& TabBarHelper::ClearInternalCache() {
    _TabBarButtonList.clear();
    return _TabBarButtonList;
}

TabBarHelper::ButtonList& TabBarHelper::GetButtons() { return _TabBarButtonList; }

TabBarHelper::ButtonList& TabBarHelper::AddMainButton(ButtonList& list) {
    list.push_back(TabBarButtonType::Main);
    return list;
}

TabBarHelper::ButtonList& TabBarHelper::AddMeButton(ButtonList& list) {
    list.push_back(TabBarButtonType::Me);
    return list;
}

TabBarHelper::ButtonList& TabBarHelper::AddDcButton(ButtonList& list) {
    list.push_back(TabBarButtonType::DailyChallenge);
    return list;
}

TabBarHelper::ButtonList& TabBarHelper::TryAddDcButton(ButtonList& list) {
    if (IsDailyChallengeOn()) AddDcButton(list);
    return list;
}

void TabBarHelper::ShowLogicTabBar(uielements::TabBarController* tabBarController, TabBarButtonType activeButton,
                                   engine::GameObject* safeAreaBackground) {
    // Refills the shared list as a side effect. With nothing mandatory, Main stands alone unless
    // the daily challenge is on, and the bar is then hidden.
    ShowLogicTabBar(tabBarController, activeButton, CreateAllButtons(TabBarButtonType::Empty), safeAreaBackground);
}

void TabBarHelper::ShowLogicTabBar(uielements::TabBarController* tabBarController, TabBarButtonType activeButton,
                                   const ButtonList& buttonList, engine::GameObject* safeAreaBackground) {
    // The list may be the shared one, which the bar's own rebuild must not see change under it.
    const ButtonList buttons = buttonList;
    if (tabBarController) {
        if (buttons.size() >= 2) {
            tabBarController->SetButtons(buttons, activeButton);
            tabBarController->Show();
        } else {
            tabBarController->Hide();
        }
    }
    // The same threshold as the bar's, so the two appear and vanish together; it is applied even
    // when no bar is given.
    if (safeAreaBackground) safeAreaBackground->SetActive(buttons.size() > 1);
}

}  // namespace game
