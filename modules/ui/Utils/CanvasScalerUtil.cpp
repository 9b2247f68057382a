/*
 * Turns the display's native scale into a reference resolution for the canvas scaler. `Awake`
 * finds the components on the same object, asks the device helper for the scale and divides the
 * screen size by it. When no usable scale, scaler or screen size is found, the scaler keeps the
 * resolution it had.
 */
#include "modules/ui/Utils/CanvasScalerUtil.hpp"

#include <cmath>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace ui {

void CanvasScalerUtil::Awake() {
    FindOwnComponents();
    ApplyReferenceResolution();
}

void CanvasScalerUtil::FindOwnComponents() {
    if (!windowsManager_) windowsManager_ = GetComponent<WindowsManager>();
    canvasScaler_ = GetComponent<engine::CanvasScaler>();
}

float CanvasScalerUtil::GetNativeScale_() {
    try {
        DesktopDeviceHelper::EnsureRegistered();
        const float scale = engine::android::JavaClass(kDeviceHelperClass).CallStatic<float>("getNativeScale");
        return std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        return 0.0f;
    }
}

void CanvasScalerUtil::ApplyReferenceResolution() {
    const float scale = GetNativeScale_();
    if (scale != 0) ApplyDynamicReferenceResolution(scale);
}

void CanvasScalerUtil::ApplyDynamicReferenceResolution(float scaleFactor) {
    // A caller may get here before `Awake` has run, so the scaler is looked up on demand.
    if (!canvasScaler_) FindOwnComponents();
    auto* scaler = canvasScaler_.Get();
    if (!scaler || !std::isfinite(scaleFactor) || scaleFactor <= 0) return;
    // A screen 1080 pixels wide with a scale of 3 gives a reference width of 360.
    const float width = static_cast<float>(engine::Screen::width()) / scaleFactor;
    const float height = static_cast<float>(engine::Screen::height()) / scaleFactor;
    if (width <= 0 || height <= 0) return;
    scaler->SetReferenceResolution({width, height});
}

}  // namespace ui
