#pragma once

#include <string_view>

#include "base/Object.hpp"
#include "engine/android/JavaBridge.hpp"

namespace wrappers {

// The handle of one Java class: static calls by method name with an argument array.
class IAndroidNativeInvoker : public virtual base::Object {
public:
    virtual void CallStatic(std::string_view method, engine::android::JavaArgs args) = 0;
    // The Java result as it came; `CallStatic<T>` converts it.
    virtual engine::android::JavaValue CallStaticValue(std::string_view method, engine::android::JavaArgs args) = 0;

    // T is bool, std::int32_t, std::int64_t, float or std::string.
    template <class T>
    T CallStatic(std::string_view method, engine::android::JavaArgs args) {
        return CallStaticValue(method, args).template As<T>();
    }
};

}  // namespace wrappers
