#pragma once

#include <memory>
#include <string>

#include "modules/wrappers/_Invokers/IAndroidNativeInvoker.hpp"

namespace wrappers {

// `IAndroidNativeInvoker` over the engine's Java class handle, made from the class name and owned
// until `Dispose`; a call after `Dispose` raises `JavaException`.
class AndroidNativeInvoker final : public IAndroidNativeInvoker {
public:
    explicit AndroidNativeInvoker(std::string className);

    using IAndroidNativeInvoker::CallStatic;
    void CallStatic(std::string_view method, engine::android::JavaArgs args) override;
    engine::android::JavaValue CallStaticValue(std::string_view method, engine::android::JavaArgs args) override;

    const std::string& ClassName() const noexcept { return className_; }
    void Dispose();

private:
    const engine::android::JavaClass& Class() const;

    std::string className_;
    std::unique_ptr<engine::android::JavaClass> class_;
};

}  // namespace wrappers
