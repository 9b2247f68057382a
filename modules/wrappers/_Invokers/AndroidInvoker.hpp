#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/Exceptions.hpp"
#include "engine/android/JavaBridge.hpp"
#include "modules/core/Extensions/SystemStringExt.hpp"
#include "modules/wrappers/_Invokers/AndroidModule.hpp"
#include "modules/wrappers/_Invokers/IAndroidNativeInvoker.hpp"

namespace wrappers {

// Static calls into the native modules' Java classes through the engine's bridge. One class
// handle per module, made on first use and kept for the process. Calls run on the caller's
// thread; a failing Java call reaches the caller.
class AndroidInvoker {
public:
    AndroidInvoker() = delete;

    // `logTag` is the calling wrapper's log tag; its logging is off in this configuration.
    template <class R = void, class... Args>
    static R CallStatic(AndroidModule module, std::string_view method, std::string_view logTag, Args&&... args) {
        const engine::android::JavaValue values[] = {engine::android::JavaValue(),
                                                     engine::android::JavaValue(std::forward<Args>(args))...};
        return CallStaticArgs(module, method, logTag, engine::android::JavaArgs(values).subspan(1)).template As<R>();
    }

    // The method as a member of the calling wrapper's enumeration: the Java method is named as the
    // member is declared in the enumeration's name table.
    template <class R = void, class E, class... Args>
        requires core::NamedEnum<E>
    static R CallStatic(AndroidModule module, E method, std::string_view logTag, Args&&... args) {
        return CallStatic<R>(module, MethodName(method), logTag, std::forward<Args>(args)...);
    }

    static engine::android::JavaValue CallStaticArgs(AndroidModule module, std::string_view method,
                                                     std::string_view logTag, engine::android::JavaArgs args);

    // The declared name of `method`; a value the name table does not list is an argument error.
    template <class E>
        requires core::NamedEnum<E>
    static std::string_view MethodName(E method) {
        const auto& values = core::EnumValues<E>::values;
        const auto& names = core::EnumNames<E>::names;
        for (std::size_t i = 0; i < values.size() && i < names.size(); ++i)
            if (values[i] == method) return names[i];
        throw base::ArgumentException(
            "No method name for value " + std::to_string(static_cast<long long>(method)) + ".", "method");
    }

    // The module's "GetModuleVersion" answer cut to its first version number ("\d{1,2}\.\d{1,2}
    // (\.\d{1,3})?"); the whole answer when it holds none.
    static std::string GetModuleVersion(AndroidModule module);

    // Raises ArgumentException "Wrong android module type: {0}" for a value past the cache slots.
    static std::shared_ptr<IAndroidNativeInvoker> GetNativeClass(AndroidModule module);
    // Raises ArgumentOutOfRangeException("androidModule") for a value without a Java class.
    static std::string GetNativeClassName(AndroidModule module);
};

}  // namespace wrappers
