/*
 * Forwards static calls to one owned Java class handle, which Class() checks before each use.
 */
#include "modules/wrappers/_Invokers/AndroidNativeInvoker.hpp"

namespace wrappers {

// className_ must stay declared before class_: members are initialized in declaration order, and
// the handle is built from the stored name.
AndroidNativeInvoker::AndroidNativeInvoker(std::string className)
    : className_(std::move(className)), class_(std::make_unique<engine::android::JavaClass>(className_)) {}

const engine::android::JavaClass& AndroidNativeInvoker::Class() const {
    if (!class_) throw engine::android::JavaException("class handle released: " + className_);
    return *class_;
}

void AndroidNativeInvoker::CallStatic(std::string_view method, engine::android::JavaArgs args) {
    Class().CallStaticArgs(method, args);
}

engine::android::JavaValue AndroidNativeInvoker::CallStaticValue(std::string_view method,
                                                                 engine::android::JavaArgs args) {
    return Class().CallStaticArgs(method, args);
}

// Releases the handle but keeps the name, which Class() puts in its error.
void AndroidNativeInvoker::Dispose() { class_.reset(); }

}  // namespace wrappers
