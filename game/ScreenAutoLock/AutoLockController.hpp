#pragma once

#include <memory>
#include <set>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/DI/QInitializeBase.hpp"

namespace ui {
class IWindowController;
class IWindowsManager;
}  // namespace ui

namespace game {

class UserProfileManager;

// Keeps the screen awake while one of the scene's applicable windows (the game and settings
// windows) is open and the player's auto-lock switch is off; otherwise the device sleeps as its
// own setting says. Unloading hands the screen back to the system setting.
class AutoLockController final : public core::QInitializeBase, public virtual core::IQUnload {
public:
    using Dependencies = base::TypeList<UserProfileManager>;

    // The window manager must outlive the controller's subscriptions, or the controller be unloaded
    // first; a null profile is taken from the project context at initialization.
    AutoLockController(ui::IWindowsManager* windowsManager, std::vector<base::TypeKey> applicableTypes,
                       std::shared_ptr<UserProfileManager> userProfile = nullptr);

    bool IsUnloaded() const override { return _isUnloaded; }
    void Unload() override;

protected:
    void OnInitialize() override;

private:
    void OnWindowOpened(ui::IWindowController* window);
    void OnWindowClosed(ui::IWindowController* window);
    void OnAutolockChanged(bool isAutolock);
    static void KeepAwake(bool keepAwake);

    ui::IWindowsManager* _windowsManager;
    std::vector<base::TypeKey> _applicableTypes;
    std::set<const ui::IWindowController*> _openedWindows;
    std::shared_ptr<UserProfileManager> _userProfileManager;
    bool _isUnloaded = false;
    base::ScopedConnection openConnection_;
    base::ScopedConnection closeConnection_;
    base::ScopedConnection autolockConnection_;
};

}  // namespace game
