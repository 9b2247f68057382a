/*
 * Registers a Java host that answers getNativeScale with a value the desktop sets.
 */
#include "engine/android/DesktopDeviceHelper.hpp"

#include <atomic>
#include <memory>

#include "engine/android/JavaBridge.hpp"

namespace engine::android {
namespace {

// The desktop host keeps its own value, so a reset of the bridge's hosts starts again from 0.
class DeviceHelperHost : public JavaHost {
public:
    DeviceHelperHost() : JavaHost(kDeviceHelperClass) {
        DefineMethod("getNativeScale", [this](JavaArgs) { return JavaValue(scale.load()); });
    }
    std::atomic<float> scale{0.0f};
};

// Null both when no host is registered and when one of another type is, such as a test's.
// SetNativeScale then registers its own, and NativeScale gives 0.
std::shared_ptr<DeviceHelperHost> OwnHost() {
    return std::dynamic_pointer_cast<DeviceHelperHost>(JavaHosts::Find(kDeviceHelperClass));
}

}  // namespace

void DesktopDeviceHelper::SetNativeScale(float scale) {
    auto host = OwnHost();
    if (!host) {
        host = std::make_shared<DeviceHelperHost>();
        JavaHosts::Register(kDeviceHelperClass, host);
    }
    // Atomic, so a call on another thread may read it during this write.
    host->scale = scale;
}

float DesktopDeviceHelper::NativeScale() {
    auto host = OwnHost();
    return host ? host->scale.load() : 0.0f;
}

void DesktopDeviceHelper::EnsureRegistered() {
    // Any host counts here, whatever its type, so one already registered keeps its place.
    if (JavaHosts::Find(kDeviceHelperClass)) return;
    JavaHosts::Register(kDeviceHelperClass, std::make_shared<DeviceHelperHost>());
}

}  // namespace engine::android
