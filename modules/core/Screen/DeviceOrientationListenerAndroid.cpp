/*
 * Registers a Java proxy with the plugin and turns its integer codes into engine orientations. A
 * notice travels from the proxy's Invoke to the static OnOrientationChanged, then through the
 * dispatcher's queue to the stored callback. That callback is static, so instances share one
 * subscription: a later Subscribe replaces the earlier callback, and Unsubscribe on any instance
 * clears it.
 */
#include "modules/core/Screen/DeviceOrientationListenerAndroid.hpp"

#include <memory>
#include <string>

#include "engine/core/Debug.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace core {
namespace {

// The plugin reports the device's physical orientation codes.
std::string DeviceOrientationName(int orientation) {
    switch (orientation) {
        case 0: return "Unknown";
        case 1: return "Portrait";
        case 2: return "PortraitUpsideDown";
        case 3: return "LandscapeLeft";
        case 4: return "LandscapeRight";
        case 5: return "FaceUp";
        case 6: return "FaceDown";
        default: return std::to_string(orientation);
    }
}

}  // namespace

DeviceOrientationListenerAndroid::JavaMessageHandler::JavaMessageHandler(std::function<void(int)> callback)
    : JavaProxy(std::string(engine::android::kOrientationHandlerInterface)), _callback(std::move(callback)) {}

engine::android::JavaValue DeviceOrientationListenerAndroid::JavaMessageHandler::Invoke(
    std::string_view method, engine::android::JavaArgs args) {
    // Other names or argument counts go to the base proxy, so the argument below is read only when
    // exactly one was passed.
    if (method != "OnOrientationChanged" || args.size() != 1) return JavaProxy::Invoke(method, args);
    const int orientation = args[0].As<int>();
    if (_callback) _callback(orientation);
    return {};
}

void DeviceOrientationListenerAndroid::Subscribe(Callback callback) {
    // Stored before the handler is registered, so an early notice already finds it.
    Callback_ = std::move(callback);
    try {
        engine::android::JavaClass(engine::android::kOrientationListenerClass)
            .CallStatic("SetHandler", std::make_shared<JavaMessageHandler>(&OnOrientationChanged));
    } catch (...) {
        Callback_ = nullptr;
        throw;
    }
}

void DeviceOrientationListenerAndroid::Unsubscribe() {
    // Cleared before the plugin is called, so a notice still waiting in the queue finds no
    // callback, even if the removal throws.
    Callback_ = nullptr;
    engine::android::JavaClass(engine::android::kOrientationListenerClass).CallStatic("RemoveHandler");
}

void DeviceOrientationListenerAndroid::OnOrientationChanged(int orientation) {
    engine::Debug::Log("Orientation changed to: " + DeviceOrientationName(orientation));
    const auto screenOrientation =
        orientation == 1 ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    // Captures only the converted value; the callback is looked up when the task runs, so this
    // thread never touches it.
    EngineMainThreadDispatcher::EnqueueStatic([screenOrientation] {
        // Copied: the subscriber may unsubscribe from inside its callback.
        if (Callback callback = Callback_) callback(screenOrientation);
    });
}

}  // namespace core
