/*
 * Connects the native Android side to one stored C++ callback. Initialize stores the callback and
 * hands a JavaMessageHandler proxy to the wrapper module; the proxy turns the Java arguments into
 * strings and passes them through the static OnMessage to that callback. The callback and the
 * shared instance live in one mutex-guarded process state, so the dispatcher object itself carries
 * no data. After a successful Initialize, further calls change nothing until Reset clears the
 * state.
 */
#include "modules/wrappers/_Dispatchers/DispatcherAndroid.hpp"

#include <mutex>

#include "engine/android/NativeClasses.hpp"
#include "modules/core/Logging/QLog.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

// The app controller's log tag decides whether the native side logs.
constexpr std::string_view kAppControllerTag = "[app]";

// The mutex guards both pointers and is not recursive. Native calls and the callback run with it
// released, since either could come back into this class and lock it again.
struct AndroidDispatcherState {
    std::mutex mutex;
    std::shared_ptr<DispatcherAndroid> instance;
    std::shared_ptr<const ZellNativeMessageDelegate> callback;
};

AndroidDispatcherState& TheAndroidDispatcherState() {
    static AndroidDispatcherState state;
    return state;
}

}  // namespace

DispatcherAndroid::JavaMessageHandler::JavaMessageHandler()
    : JavaProxy(std::string(engine::android::native_classes::JavaMessageHandlerInterface)) {}

engine::android::JavaValue DispatcherAndroid::JavaMessageHandler::Invoke(std::string_view method,
                                                                         engine::android::JavaArgs args) {
    // Other method names are left to the base proxy. The count is checked before args[0] and
    // args[1] are read.
    if (method != "onMessage") return JavaProxy::Invoke(method, args);
    if (args.size() != 2) throw engine::android::JavaException("onMessage takes two arguments");
    // A null Java string reads as an empty text.
    const std::string message = args[0].IsNull() ? std::string() : args[0].As<std::string>();
    const std::string data = args[1].IsNull() ? std::string() : args[1].As<std::string>();
    DispatcherAndroid::OnMessage(message, data);
    return {};
}

std::shared_ptr<DispatcherAndroid> DispatcherAndroid::Create() {
    AndroidDispatcherState& state = TheAndroidDispatcherState();
    std::lock_guard lock(state.mutex);
    if (!state.instance) state.instance = std::make_shared<DispatcherAndroid>();
    return state.instance;
}

std::string DispatcherAndroid::GetModuleVersion() {
    return AndroidInvoker::GetModuleVersion(AndroidModule::EnginePlugin);
}

std::string DispatcherAndroid::LogSettings(bool logs) { return logs ? "{\"logs\":True}" : "{\"logs\":False}"; }

void DispatcherAndroid::Initialize(ZellNativeMessageDelegate callback) {
    {
        AndroidDispatcherState& state = TheAndroidDispatcherState();
        std::lock_guard lock(state.mutex);
        // The stored pointer marks the dispatcher as initialized, not the function inside it: an
        // empty callback counts too, and OnMessage then drops the messages.
        if (state.callback) return;
        state.callback = std::make_shared<const ZellNativeMessageDelegate>(std::move(callback));
    }
    // The callback is already stored here, so a message arriving while the handler is being set
    // finds it.
    try {
        AndroidInvoker::CallStatic(AndroidModule::WrapperAndroid, "SetEngineMessageHandler", kAppControllerTag,
                                   LogSettings(core::QLog::IsLog(kAppControllerTag)),
                                   std::make_shared<JavaMessageHandler>());
    } catch (...) {
        // The native side never got the proxy: a later call may try again.
        AndroidDispatcherState& state = TheAndroidDispatcherState();
        std::lock_guard lock(state.mutex);
        state.callback.reset();
        throw;
    }
}

void DispatcherAndroid::OnMessage(const std::string& methodName, const std::string& data) {
    std::shared_ptr<const ZellNativeMessageDelegate> callback;
    {
        AndroidDispatcherState& state = TheAndroidDispatcherState();
        std::lock_guard lock(state.mutex);
        // The copied pointer keeps the function alive if Reset runs during the call below.
        callback = state.callback;
    }
    if (callback && *callback) (*callback)(methodName, data);
}

// The native side is not told: a proxy it still holds can call OnMessage, which drops the message
// while no callback is stored.
void DispatcherAndroid::Reset() {
    AndroidDispatcherState& state = TheAndroidDispatcherState();
    std::lock_guard lock(state.mutex);
    state.instance.reset();
    state.callback.reset();
}

}  // namespace wrappers
