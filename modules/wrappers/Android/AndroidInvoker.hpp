#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/android/JavaBridge.hpp"
#include "modules/wrappers/Android/AndroidModule.hpp"

namespace wrappers {

// Static calls into the native modules' Java classes through the engine's bridge. One class
// handle per module, made on first use and kept for the process.
class AndroidInvoker {
public:
    AndroidInvoker() = delete;

    template <class R = void, class... Args>
    static R CallStatic(AndroidModule module, std::string_view method, std::string_view /*logTag*/, Args&&... args) {
        return GetNativeClass(module)->CallStatic<R>(method, std::forward<Args>(args)...);
    }

    // Raises ArgumentException "Wrong android module type: {0}" past the last module.
    static std::shared_ptr<engine::android::JavaClass> GetNativeClass(AndroidModule module);
    // Raises ArgumentOutOfRangeException("androidModule") for a value without a Java class.
    static std::string GetNativeClassName(AndroidModule module);
};

}  // namespace wrappers
