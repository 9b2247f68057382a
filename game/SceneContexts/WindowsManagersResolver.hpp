#pragma once

#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/core/Threading/IQUpdate.hpp"

namespace ui {
class IBackButtonListener;
class IWindowController;
class IWindowsManager;
}  // namespace ui

namespace wrappers {
class IZellAppController;
class IZellUtils;
}  // namespace wrappers

namespace game {

// Follows the windows every window manager opens: tells the native side which screen is shown
// (again when the app comes back to the foreground) and sends the back key to the listener of
// the scene whose manager opened the last window. Lives for the process.
class WindowsManagersResolver final : public core::QInitializeBase, public core::IQUpdate {
public:
    WindowsManagersResolver(std::shared_ptr<wrappers::IZellAppController> appController,
                            std::shared_ptr<wrappers::IZellUtils> zellUtils);
    ~WindowsManagersResolver() override;

    void QUpdate() override;

    const std::string& LastRegisteredScreenId() const noexcept { return _lastRegisteredScreenId; }

protected:
    void OnInitialize() override;

private:
    void OnWindowOpened(ui::IWindowController* window, ui::IWindowsManager* manager);
    void SetActiveScreenToModule(const std::string& screenId);

    std::shared_ptr<wrappers::IZellAppController> _appController;
    std::shared_ptr<wrappers::IZellUtils> _zellUtils;
    engine::Ref<ui::IBackButtonListener> _actualBackButtonListener;
    std::string _lastRegisteredScreenId;
    base::ScopedConnection openConnection_;
    base::ScopedConnection appStateConnection_;
    bool registeredForUpdates_ = false;
};

}  // namespace game
