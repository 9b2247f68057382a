/*
 * Chooses the phone or tablet settings through ScreenUtils and writes them to the engine's global
 * screen state. Lockers are kept as a set: the first one pins the screen, and when the last leaves
 * the settings are applied again. A change of device type applies them too, unless a lock is held.
 */
#include "modules/core/Screen/CoreDeviceOrientationManager.hpp"

#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace core {

DeviceSettings CoreDeviceOrientationManager::CurrentSettings() const {
    return ScreenUtils::IsTablet() ? TabletSettings : PhoneSettings;
}

void CoreDeviceOrientationManager::SetCurrentSettings(const DeviceSettings& settings) {
    if (ScreenUtils::IsTablet()) TabletSettings = settings;
    else PhoneSettings = settings;
    ApplySettings();
}

void CoreDeviceOrientationManager::ApplySettings() {
    const DeviceSettings settings = CurrentSettings();
    engine::Screen::autorotateToPortrait = settings.Portrait;
    engine::Screen::autorotateToPortraitUpsideDown = settings.PortraitUpsideDown;
    engine::Screen::autorotateToLandscapeLeft = settings.LandscapeLeft;
    engine::Screen::autorotateToLandscapeRight = settings.LandscapeRight;
    // With only Portrait allowed the sum is 1 and the orientation is left as it is; Portrait plus
    // LandscapeLeft gives 2 and turns auto-rotation on.
    if (settings.IsAnyRotations()) engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void CoreDeviceOrientationManager::LockOrientation(const void* locker) {
    // Tested before the insert below, because afterwards the set is never empty; a second locker
    // only joins the set.
    if (!IsOrientationLocked()) {
        engine::Screen::SetOrientation(engine::Screen::deviceOrientation());
        OrientationLocked.Raise(true);
    }
    _orientationLockers.insert(locker);
}

void CoreDeviceOrientationManager::UnlockOrientation(const void* locker) {
    _orientationLockers.erase(locker);
    if (!_orientationLockers.empty()) return;
    ApplySettings();
    OrientationLocked.Raise(false);
}

void CoreDeviceOrientationManager::Start() {
    deviceTypeToken_ =
        ScreenUtils::DeviceTypeChanged.Connect([this](TypeOfMobileDevice type) { OnDeviceTypeChanged(type); });
    ApplySettings();
}

void CoreDeviceOrientationManager::OnDestroy() { deviceTypeToken_.Disconnect(); }

void CoreDeviceOrientationManager::OnDeviceTypeChanged(TypeOfMobileDevice) {
    // A held lock keeps its orientation; the new class's settings are picked up when the last
    // locker leaves.
    if (!IsOrientationLocked()) ApplySettings();
}

}  // namespace core
