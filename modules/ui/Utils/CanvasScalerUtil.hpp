#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasScaler;
}

namespace ui {

class WindowsManager;

// The Android plugin class that reports the display's native scale.
inline constexpr const char* kDeviceHelperClass = "com.quorvanta.DeviceHelper";

// The desktop's answer for the device helper plugin: `getNativeScale()` gives the value set here
// (0 by default and after the bridge's hosts are reset: no native scale). Setting a value
// replaces a host that tests registered in its place.
class DesktopDeviceHelper {
public:
    static void SetNativeScale(float scale);
    static float NativeScale();
    // Registers the desktop host when no host answers for the class yet.
    static void EnsureRegistered();
};

// Sets the root canvas's reference resolution from the display's native scale, so one canvas unit
// covers that many screen pixels.
class CanvasScalerUtil : public engine::Component {
public:
    // The plugin's answer; a failing call, or a value that is not finite and positive, counts as
    // 0 (no native scale).
    float GetNativeScale_();
    void ApplyReferenceResolution();
    void ApplyDynamicReferenceResolution(float scaleFactor);

protected:
    void Awake() override;

private:
    void FindOwnComponents();

    engine::Ref<WindowsManager> windowsManager_;
    engine::Ref<engine::CanvasScaler> canvasScaler_;
};

}  // namespace ui
