/*
 * Finds the windows manager bound in the project context and opens the restart confirmation
 * through it.
 */
#include "game/UI/Windows/PopUps/CommonPopups.hpp"

#include <memory>

#include "base/Exceptions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace game {

ui::IWindowsManager* CommonPopups::WindowsManager() const {
    if (!core::ProjectContext::IsProjectContext()) return nullptr;
    std::shared_ptr<ui::WindowsManager> manager;
    if (core::ProjectContext::TryGetInstance(manager)) return manager.get();
    // Asked for second, for a context that binds the manager only under its interface.
    std::shared_ptr<ui::IWindowsManager> anyManager;
    (void)core::ProjectContext::TryGetInstance(anyManager);
    // The local shared pointer ends here, so the result is valid only while something else, such
    // as the context, owns the manager.
    return anyManager.get();
}

bool CommonPopups::OpenAreYouSurePopup(std::function<void()> onAreYouSureAccepted,
                                       std::function<void()> onAreYouSureDeclined) {
    // Tested before the manager is looked up, so an empty accept action throws even when no
    // manager is bound.
    if (!onAreYouSureAccepted) throw base::ArgumentNullException("onAreYouSureAccepted");
    ui::IWindowsManager* manager = WindowsManager();
    if (!manager) return false;
    uielements::ZellPopupButtonData accept{"common_button_restart_game", std::move(onAreYouSureAccepted)};
    std::optional<uielements::ZellPopupButtonData> decline;
    if (onAreYouSureDeclined)
        decline = uielements::ZellPopupButtonData{"common_cancel", std::move(onAreYouSureDeclined)};
    uielements::ZellPopupData data("restart_popup_title", "restart_popup_body", "are_you_sure_popup", std::move(accept),
                                   std::move(decline),
                                   [manager] { manager->Close<uielements::ZellPopupController>(true); });
    // A null result from Open also gives false, so false does not always mean that no manager is
    // bound.
    return manager->Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(data), true) != nullptr;
}

}  // namespace game
