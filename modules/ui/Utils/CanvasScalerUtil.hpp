#pragma once

#include "engine/android/DesktopDeviceHelper.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasScaler;
}

namespace ui {

class WindowsManager;

// The device helper plugin and its desktop host live with the other plugin hosts.
using engine::android::DesktopDeviceHelper;
using engine::android::kDeviceHelperClass;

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
