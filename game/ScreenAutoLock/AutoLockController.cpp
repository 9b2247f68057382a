/*
 * Chooses between a screen that never sleeps and the system's own setting. Window events maintain
 * a set of open applicable windows, and the profile's event reports changes of the auto-lock
 * switch; each handler recomputes the choice from both. `Unload` cuts the events and restores the
 * system setting.
 */
#include "game/ScreenAutoLock/AutoLockController.hpp"

#include <algorithm>

#include "engine/core/Screen.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

AutoLockController::AutoLockController(ui::IWindowsManager* windowsManager, std::vector<base::TypeKey> applicableTypes,
                                       std::shared_ptr<UserProfileManager> userProfile)
    : _windowsManager(windowsManager),
      _applicableTypes(std::move(applicableTypes)),
      _userProfileManager(std::move(userProfile)) {}

void AutoLockController::OnInitialize() {
    if (!_userProfileManager) _userProfileManager = core::ProjectContext::GetInstance<UserProfileManager>();
    if (_windowsManager) {
        openConnection_ = _windowsManager->OpenWindow.Connect([this](ui::IWindowController* w) { OnWindowOpened(w); });
        closeConnection_ =
            _windowsManager->WindowClosed.Connect([this](ui::IWindowController* w) { OnWindowClosed(w); });
    }
    if (_userProfileManager)
        autolockConnection_ = _userProfileManager->IsAutolockChanged.Connect([this](bool v) { OnAutolockChanged(v); });
    SetInitialized();
}

void AutoLockController::OnWindowOpened(ui::IWindowController* window) {
    if (!window) return;
    const base::TypeKey type = base::TypeKey::OfObject(*window);
    if (std::find(_applicableTypes.begin(), _applicableTypes.end(), type) == _applicableTypes.end()) return;
    // A set, so a window reported open twice is stored once and a single close removes it.
    _openedWindows.insert(window);
    // Without a profile, auto-lock counts as off and the screen stays awake.
    KeepAwake(!(_userProfileManager && _userProfileManager->IsAutolock()));
}

void AutoLockController::OnWindowClosed(ui::IWindowController* window) {
    // Windows that were never stored, such as those of other types, leave the sleep setting
    // untouched when they close.
    if (!_openedWindows.erase(window)) return;
    const bool autolock = _userProfileManager && _userProfileManager->IsAutolock();
    // With two applicable windows open and auto-lock off, closing one leaves the screen awake;
    // closing the second empties the set and restores the system setting.
    KeepAwake(!_openedWindows.empty() && !autolock);
}

void AutoLockController::OnAutolockChanged(bool isAutolock) { KeepAwake(!_openedWindows.empty() && !isAutolock); }

// The events are cut first, so no handler can turn the setting back on after the reset. Without
// the reset, a never-sleeping screen would outlast the controller.
void AutoLockController::Unload() {
    openConnection_.Disconnect();
    closeConnection_.Disconnect();
    autolockConnection_.Disconnect();
    _openedWindows.clear();
    KeepAwake(false);
    _isUnloaded = true;
}

void AutoLockController::KeepAwake(bool keepAwake) {
    engine::Screen::SetSleepTimeout(keepAwake ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}

}  // namespace game
