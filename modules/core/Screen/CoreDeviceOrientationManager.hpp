#pragma once

#include <set>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "modules/core/Screen/DeviceSettings.hpp"
#include "modules/core/Screen/TypeOfMobileDevice.hpp"

namespace core {

// Applies the screen orientations allowed for the device class (phone or tablet), and lets
// callers pin the current orientation while they need it (each caller is one locker; the lock
// holds until the last locker lets go).
class CoreDeviceOrientationManager : public engine::Component {
public:
    DeviceSettings PhoneSettings;
    DeviceSettings TabletSettings;

    // The settings of the current device class; setting them replaces that class's and applies.
    DeviceSettings CurrentSettings() const;
    void SetCurrentSettings(const DeviceSettings& settings);
    // Sets the engine's auto-rotation permissions; more than one allowed orientation lets the
    // screen turn by itself.
    void ApplySettings();

    bool IsOrientationLocked() const noexcept { return !_orientationLockers.empty(); }
    // The same locker counts once.
    void LockOrientation(const void* locker);
    void UnlockOrientation(const void* locker);

    // True when the orientation gets pinned, false when the last locker lets go.
    base::Event<bool> OrientationLocked;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeviceTypeChanged(TypeOfMobileDevice type);

    std::set<const void*> _orientationLockers;
    base::ScopedConnection deviceTypeToken_;
};

}  // namespace core
