#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/android/JavaBridge.hpp"
#include "modules/wrappers/_Dispatchers/IDispatcher.hpp"

namespace wrappers {

// The native dispatcher over the engine's bridge: one process-wide instance that hands a
// `JavaMessageHandler` proxy to "WrapperAndroid.SetEngineMessageHandler" and passes every
// message the proxy receives to the stored callback.
class DispatcherAndroid final : public IDispatcher {
public:
    // The proxy the native side calls: "onMessage"(message, data) with two Java strings.
    class JavaMessageHandler final : public engine::android::JavaProxy {
    public:
        JavaMessageHandler();
        engine::android::JavaValue Invoke(std::string_view method, engine::android::JavaArgs args) override;
    };

    static std::shared_ptr<DispatcherAndroid> Create();

    std::string GetModuleVersion() override;
    // Only the first call has an effect.
    void Initialize(ZellNativeMessageDelegate callback) override;

    static void OnMessage(const std::string& methodName, const std::string& data);

    // The first argument of "SetEngineMessageHandler": {"logs":True} or {"logs":False}.
    static std::string LogSettings(bool logs);

    // For tests: forgets the instance and the callback.
    static void Reset();

    DispatcherAndroid() = default;
};

}  // namespace wrappers
