/*
 * Keeps the native side and the back key in step with the window opened last. A static window
 * event supplies the screen id and the back listener, the app's state event repeats the id on
 * return to the foreground, and the per-frame pass polls the key. Initialization connects the
 * events; the scoped connections end with the object, which matters because their handlers capture
 * `this`.
 */
#include "game/SceneContexts/WindowsManagersResolver.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "modules/core/Threading/QUpdater.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace game {

WindowsManagersResolver::WindowsManagersResolver(std::shared_ptr<wrappers::IZellAppController> appController,
                                                 std::shared_ptr<wrappers::IZellUtils> zellUtils)
    : _appController(std::move(appController)), _zellUtils(std::move(zellUtils)) {}

// The per-frame pass forgets a destroyed object by itself.
WindowsManagersResolver::~WindowsManagersResolver() = default;

void WindowsManagersResolver::OnInitialize() {
    // Until a first window opens, a return to the foreground reports this empty id.
    _lastRegisteredScreenId.clear();
    openConnection_ = ui::WindowsManager::OpenWindowStatic.Connect(
        [this](ui::IWindowController* window, ui::IWindowsManager* manager) { OnWindowOpened(window, manager); });
    if (_appController)
        appStateConnection_ = _appController->AppStateChanged.Connect([this](wrappers::ZellAppState state) {
            // Background arrives on the native callback thread and changes nothing.
            if (state == wrappers::ZellAppState::foreground) SetActiveScreenToModule(_lastRegisteredScreenId);
        });
    // The updater may not exist yet. The flag records whether joining worked, so `OnWindowOpened`
    // can try again without adding this object twice.
    if (core::QUpdater* updater = core::QUpdater::Instance()) {
        updater->Add(this);
        registeredForUpdates_ = true;
    }
    SetInitialized();
}

void WindowsManagersResolver::OnWindowOpened(ui::IWindowController* window, ui::IWindowsManager* manager) {
    // Started before the frame loop ran: the per-frame pass joins at the first window.
    if (!registeredForUpdates_) {
        if (core::QUpdater* updater = core::QUpdater::Instance()) {
            updater->Add(this);
            registeredForUpdates_ = true;
        }
    }
    // The listener is a component beside the manager, so the interface is cast across to its
    // component first. A manager that is no component leaves the previous listener in place.
    if (auto* component = dynamic_cast<engine::Component*>(manager))
        _actualBackButtonListener = component->GetComponent<ui::IBackButtonListener>();
    if (window) SetActiveScreenToModule(window->ScreenId());
}

// On a return to the foreground `screenId` refers to `_lastRegisteredScreenId` itself, so that
// member must not be cleared or changed before the native call.
void WindowsManagersResolver::SetActiveScreenToModule(const std::string& screenId) {
    if (_zellUtils) _zellUtils->SetActiveScreenToModule(screenId, true);
    _lastRegisteredScreenId = screenId;
}

void WindowsManagersResolver::QUpdate() {
    ui::IBackButtonListener* listener = _actualBackButtonListener.Get();
    if (!listener || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
    if (const ui::Action& back = listener->BackClick()) {
        // Running the action may replace or destroy the one the listener holds, so a copy is run.
        const ui::Action click = back;
        click();
    }
}

}  // namespace game
