#pragma once

#include <functional>
#include <string>

#include "base/Object.hpp"

namespace wrappers {

// A callback message of the native side: its name and its data text.
using ZellNativeMessageDelegate = std::function<void(const std::string& message, const std::string& data)>;

// The native side of the dispatcher.
class IDispatcher : public virtual base::Object {
public:
    virtual std::string GetModuleVersion() = 0;
    // Hands the native side the callback every message goes to from then on.
    virtual void Initialize(ZellNativeMessageDelegate callback) = 0;
};

}  // namespace wrappers
