/*
 * Drives the device's status bar from window, theme and ad events. Opening a page caches it and
 * applies its visibility and style, a theme change works the style out again for the cached page,
 * and ads hide or restore the bar around it. The stored visibility flag holds what the page asked
 * for, which is how the bar can be restored after an ad.
 */
#include "game/UI/StatusBarController.hpp"

#include "modules/themes/Models/ThemeSettings.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace game {

StatusBarController::StatusBarController(std::shared_ptr<wrappers::IZellUtils> zellUtils,
                                         std::shared_ptr<wrappers::IAdsEvents> adsManager,
                                         std::shared_ptr<themes::ThemeManager> themeManager,
                                         std::shared_ptr<const themes::ThemesCatalog> themesCatalog)
    : _zellUtils(std::move(zellUtils)),
      _adsManager(std::move(adsManager)),
      _themeManager(std::move(themeManager)),
      _themesCatalog(std::move(themesCatalog)) {
    if (_adsManager) {
        interstitial_ =
            _adsManager->InterstitialStateChanged.Connect([this](wrappers::AdState s) { OnAdStateChanged(s); });
        rewarded_ = _adsManager->RewardedStateChanged.Connect([this](wrappers::AdState s) { OnAdStateChanged(s); });
    }
    theme_ = themes::ThemeManager::OnThemeChanged().Connect([this] { OnThemeChanged(); });
    opened_ = ui::WindowsManager::OpenWindowStatic.Connect(
        [this](ui::IWindowController* window, ui::IWindowsManager* manager) { OnWindowOpened(window, manager); });
    closed_ = ui::WindowsManager::WindowClosedStatic.Connect(
        [this](ui::IWindowController* window, ui::IWindowsManager*) { OnWindowClosed(window); });
}

StatusBarController::~StatusBarController() = default;

void StatusBarController::OnWindowOpened(ui::IWindowController* window, ui::IWindowsManager* manager) {
    if (!window) return;
    // Popups keep the bar of the page below them.
    if (auto* windows = dynamic_cast<ui::WindowsManager*>(manager);
        windows && windows->IsTopPopup() && windows->GetTop() == window)
        return;
    // A plain pointer that owns nothing, so OnWindowClosed has to drop it. Closing a popup matches
    // nothing here and leaves the page cached.
    _windowControllerCache = window;
    ApplyState(window->IsStatusBar(), ChooseStyle(*window));
}

void StatusBarController::OnWindowClosed(ui::IWindowController* window) {
    if (window && window == _windowControllerCache) _windowControllerCache = nullptr;
}

void StatusBarController::OnThemeChanged() {
    // Visibility is passed back unchanged, so only the style can differ.
    if (_windowControllerCache) ApplyState(_isStatusBar, ChooseStyle(*_windowControllerCache));
}

void StatusBarController::OnAdStateChanged(wrappers::AdState state) {
    if (!_zellUtils) return;
    // Calls the device directly and leaves `_isStatusBar` alone. When the ad closes, the bar
    // returns only if the page wanted it; other ad states change nothing.
    if (state == wrappers::AdState::showing) _zellUtils->HideStatusBar();
    else if (state == wrappers::AdState::closed && _isStatusBar) _zellUtils->ShowStatusBar();
}

// A page asking for Light or Dark gets exactly that. Default asks the catalog for the current
// theme's style and, without a catalog or an answer, keeps the style the device reports now.
wrappers::StatusBarStyle StatusBarController::ChooseStyle(const ui::IWindowController& window) const {
    const wrappers::StatusBarStyle held = _zellUtils ? _zellUtils->StatusBar() : wrappers::StatusBarStyle::Default;
    switch (window.StatusBar()) {
        case wrappers::StatusBarStyle::Default: {
            wrappers::StatusBarStyle style = held;
            if (_themesCatalog && _themesCatalog->GetStatusBarStyle(themes::ThemeManager::ThemeStatic(), true, style))
                return style;
            return held;
        }
        case wrappers::StatusBarStyle::Light:
        case wrappers::StatusBarStyle::Dark: return window.StatusBar();
    }
    return held;
}

void StatusBarController::ApplyState(bool visible, wrappers::StatusBarStyle style) {
    // Show and hide are sent only on a change, while the style is sent every time. The flag starts
    // false, so a first page without a bar sends no hide call.
    if (visible != _isStatusBar) {
        if (_zellUtils) {
            if (visible) _zellUtils->ShowStatusBar();
            else _zellUtils->HideStatusBar();
        }
        _isStatusBar = visible;
    }
    if (_zellUtils) _zellUtils->SetStatusBar(style);
}

}  // namespace game
