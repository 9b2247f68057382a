#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace themes {
class ThemeManager;
class ThemesCatalog;
}  // namespace themes

namespace ui {
class IWindowsManager;
}

namespace game {

// Keeps the device's status bar in step with the page on top: shown or hidden as the page asks,
// styled as it asks or, by default, as the current theme says. Popups keep the bar of the page
// below; a full-screen ad hides it while it shows. Lives for the whole process. Main thread.
class StatusBarController : public virtual base::Object {
public:
    StatusBarController(std::shared_ptr<wrappers::IZellUtils> zellUtils,
                        std::shared_ptr<wrappers::IAdsEvents> adsManager,
                        std::shared_ptr<themes::ThemeManager> themeManager,
                        std::shared_ptr<const themes::ThemesCatalog> themesCatalog);
    StatusBarController(const StatusBarController&) = delete;
    StatusBarController& operator=(const StatusBarController&) = delete;
    ~StatusBarController();

    // The window whose bar is applied, or null.
    const ui::IWindowController* Window() const noexcept { return _windowControllerCache; }
    bool IsStatusBar() const noexcept { return _isStatusBar; }

private:
    void OnWindowOpened(ui::IWindowController* window, ui::IWindowsManager* manager);
    void OnWindowClosed(ui::IWindowController* window);
    void OnThemeChanged();
    void OnAdStateChanged(wrappers::AdState state);
    wrappers::StatusBarStyle ChooseStyle(const ui::IWindowController& window) const;
    void ApplyState(bool visible, wrappers::StatusBarStyle style);

    std::shared_ptr<wrappers::IZellUtils> _zellUtils;
    std::shared_ptr<wrappers::IAdsEvents> _adsManager;
    std::shared_ptr<themes::ThemeManager> _themeManager;
    std::shared_ptr<const themes::ThemesCatalog> _themesCatalog;
    ui::IWindowController* _windowControllerCache = nullptr;
    bool _isStatusBar = false;
    // Held for the controller's life; a process-long controller never lets them go earlier.
    base::ScopedConnection interstitial_;
    base::ScopedConnection rewarded_;
    base::ScopedConnection theme_;
    base::ScopedConnection opened_;
    base::ScopedConnection closed_;
};

}  // namespace game
