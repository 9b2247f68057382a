#pragma once

#include <functional>

#include "engine/android/JavaBridge.hpp"
#include "modules/core/Screen/IDeviceOrientationListener.hpp"

namespace core {

// Orientation changes from the core plugin's listener. The plugin calls back on a thread of its
// own; the callback is handed to the main thread through the main-thread dispatcher, so
// subscribers always run on the main thread.
class DeviceOrientationListenerAndroid : public IDeviceOrientationListener {
public:
    // Registers a handler with the plugin; a missing plugin raises the bridge's error and leaves
    // nothing subscribed.
    void Subscribe(Callback callback) override;
    void Unsubscribe() override;

    // The proxy the plugin calls: "OnOrientationChanged"(int), 1 meaning portrait.
    class JavaMessageHandler : public engine::android::JavaProxy {
    public:
        explicit JavaMessageHandler(std::function<void(int)> callback);
        engine::android::JavaValue Invoke(std::string_view method, engine::android::JavaArgs args) override;

    private:
        std::function<void(int)> _callback;
    };

private:
    // On the plugin's thread.
    static void OnOrientationChanged(int orientation);

    // Main thread only.
    static inline Callback Callback_;
};

}  // namespace core
