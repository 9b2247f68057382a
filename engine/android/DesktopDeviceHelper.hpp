#pragma once

// The device helper plugin, which reports the display's native scale, as the desktop answers it.
namespace engine::android {

// The plugin's Java class.
inline constexpr const char* kDeviceHelperClass = "com.quorvanta.DeviceHelper";

// The desktop's answer for the device helper plugin: `getNativeScale()` gives the value set here
// (0 by default and after the bridge's hosts are reset: no native scale). Setting a value
// replaces a host that tests registered in its place.
class DesktopDeviceHelper {
public:
    DesktopDeviceHelper() = delete;

    static void SetNativeScale(float scale);
    static float NativeScale();
    // Registers the desktop host when no host answers for the class yet.
    static void EnsureRegistered();
};

}  // namespace engine::android
