/*
 * Opens and closes the rewarded popup through whichever windows manager the project context holds
 * at that moment. When no popup can be shown, it tells the rewarded manager that the request is
 * over.
 */
#include "game/ModulesImplementation/Rewarded/RewardedUiAdapter.hpp"

#include <memory>

#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Manager/RewardedManagerContext.hpp"
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace game {

ui::IWindowsManager* RewardedUiAdapter::WindowsManager() {
    if (!core::ProjectContext::IsProjectContext()) return nullptr;
    std::shared_ptr<ui::WindowsManager> manager;
    // The concrete type is tried first; a manager bound only under its interface is found by the
    // second lookup.
    if (core::ProjectContext::TryGetInstance(manager) && manager) return manager.get();
    std::shared_ptr<ui::IWindowsManager> anyManager;
    (void)core::ProjectContext::TryGetInstance(anyManager);
    return anyManager.get();
}

void RewardedUiAdapter::OpenPopup(rewarded::RewardedPopupVcSettings settings) {
    ui::IWindowsManager* manager = WindowsManager();
    if (manager &&
        manager->Open<rewarded::RewardedPopupVc, rewarded::RewardedPopupVcSettings>(std::move(settings), true))
        return;
    // Reached both without a windows manager and when Open returns false.
    if (auto* rewardedManager = rewarded::RewardedManagerContext::GetInstance<rewarded::RewardedManager>())
        rewardedManager->InvokeFinallyDone();
}

void RewardedUiAdapter::PopupClose() {
    if (ui::IWindowsManager* manager = WindowsManager()) manager->Close<rewarded::RewardedPopupVc>(true);
}

}  // namespace game
