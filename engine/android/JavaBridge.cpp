#include "engine/android/JavaBridge.hpp"

#include <cmath>
#include <exception>
#include <thread>

#include "engine/core/Screen.hpp"

namespace engine::android {
namespace {

std::string Member(std::string_view className, std::string_view member) {
    std::string text(className);
    text += '.';
    text += member;
    return text;
}

// ---- the registry ----

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaHost>, std::less<>> hosts;
    bool seeded = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// ---- the desktop hosts' state ----

struct DesktopState {
    std::mutex mutex;
    int statusBarHeight = 0;
    int keyboardHeight = 0;
    int backgroundRequests = 0;
    std::shared_ptr<JavaProxy> orientationHandler;
};

DesktopState& TheDesktop() {
    static DesktopState state;
    return state;
}

void ResetDesktopState() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    state.statusBarHeight = 0;
    state.keyboardHeight = 0;
    state.backgroundRequests = 0;
    state.orientationHandler.reset();
}

std::shared_ptr<JavaHost> MakePlayerHost() {
    auto activity = std::make_shared<JavaHost>("android.app.Activity");
    activity->DefineMethod("moveTaskToBack", [](JavaArgs args) -> JavaValue {
        if (args.size() != 1) throw JavaException("moveTaskToBack takes one argument");
        args[0].As<bool>();
        DesktopState& state = TheDesktop();
        std::lock_guard lock(state.mutex);
        ++state.backgroundRequests;
        return true;
    });
    auto player = std::make_shared<JavaHost>(std::string(kPlayerClass));
    player->DefineField("currentActivity", [activity] { return JavaValue(JavaObject(activity)); });
    return player;
}

std::int32_t SingleInt(JavaArgs args, std::string_view method) {
    if (args.size() != 1) throw JavaException(std::string(method) + " takes one argument");
    return args[0].As<std::int32_t>();
}

void NoArgs(JavaArgs args, std::string_view method) {
    if (!args.empty()) throw JavaException(std::string(method) + " takes no arguments");
}

std::shared_ptr<JavaHost> MakeCoreEngineUtilsHost() {
    auto host = std::make_shared<JavaHost>(std::string(kCoreEngineUtilsClass));
    host->DefineMethod("GetStatusBarHeight", [](JavaArgs args) -> JavaValue {
        NoArgs(args, "GetStatusBarHeight");
        return DesktopCorePlugin::StatusBarHeight();
    });
    host->DefineMethod("PointsToPixels", [](JavaArgs args) -> JavaValue {
        return DesktopCorePlugin::PointsToPixels(SingleInt(args, "PointsToPixels"));
    });
    host->DefineMethod("GetKeyboardHeight", [](JavaArgs args) -> JavaValue {
        NoArgs(args, "GetKeyboardHeight");
        return DesktopCorePlugin::KeyboardHeight();
    });
    return host;
}

std::shared_ptr<JavaHost> MakeOrientationListenerHost() {
    auto host = std::make_shared<JavaHost>(std::string(kOrientationListenerClass));
    host->DefineMethod("SetHandler", [](JavaArgs args) -> JavaValue {
        if (args.size() != 1) throw JavaException("SetHandler takes one argument");
        auto proxy = args[0].As<std::shared_ptr<JavaProxy>>();
        if (proxy && proxy->InterfaceName() != kOrientationHandlerInterface)
            throw JavaException("SetHandler needs a " + std::string(kOrientationHandlerInterface) + ", not a " +
                                proxy->InterfaceName());
        DesktopState& state = TheDesktop();
        std::lock_guard lock(state.mutex);
        state.orientationHandler = std::move(proxy);
        return {};
    });
    host->DefineMethod("RemoveHandler", [](JavaArgs args) -> JavaValue {
        NoArgs(args, "RemoveHandler");
        DesktopState& state = TheDesktop();
        std::lock_guard lock(state.mutex);
        state.orientationHandler.reset();
        return {};
    });
    return host;
}

// Called with the registry locked.
void SeedDesktopHosts(Registry& registry) {
    registry.hosts.insert_or_assign(std::string(kPlayerClass), MakePlayerHost());
    registry.hosts.insert_or_assign(std::string(kCoreEngineUtilsClass), MakeCoreEngineUtilsHost());
    registry.hosts.insert_or_assign(std::string(kOrientationListenerClass), MakeOrientationListenerHost());
    registry.seeded = true;
}

Registry& SeededRegistry(std::unique_lock<std::mutex>& lock) {
    Registry& registry = TheRegistry();
    lock = std::unique_lock(registry.mutex);
    if (!registry.seeded) SeedDesktopHosts(registry);
    return registry;
}

}  // namespace

// ---- JavaObject / JavaValue / JavaProxy ----

const std::string& JavaObject::ClassName() const {
    static const std::string empty;
    return host_ ? host_->ClassName() : empty;
}

std::string_view JavaValue::KindName(Kind kind) noexcept {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::String: return "string";
        case Kind::Object: return "object";
        case Kind::Proxy: return "proxy";
    }
    return "unknown";
}

void JavaValue::WrongKind(std::string_view wanted) const {
    throw JavaException("wrong value type: wanted " + std::string(wanted) + ", got " +
                        std::string(KindName(GetKind())));
}

JavaValue JavaProxy::Invoke(std::string_view method, JavaArgs) {
    throw JavaException("method not found: " + Member(interfaceName_, method));
}

// ---- JavaHost ----

void JavaHost::DefineMethod(std::string name, Method method) {
    std::lock_guard lock(mutex_);
    if (method) methods_.insert_or_assign(std::move(name), std::move(method));
    else methods_.erase(name);
}

void JavaHost::DefineField(std::string name, Field field) {
    std::lock_guard lock(mutex_);
    if (field) fields_.insert_or_assign(std::move(name), std::move(field));
    else fields_.erase(name);
}

bool JavaHost::HasMethod(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return methods_.find(name) != methods_.end();
}

bool JavaHost::HasField(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return fields_.find(name) != fields_.end();
}

void JavaHost::SetFailure(std::string member, std::string message) {
    std::lock_guard lock(mutex_);
    failures_.insert_or_assign(std::move(member), std::move(message));
}

void JavaHost::ClearFailure(std::string_view member) {
    std::lock_guard lock(mutex_);
    if (auto it = failures_.find(member); it != failures_.end()) failures_.erase(it);
}

void JavaHost::ClearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

void JavaHost::ThrowIfFailing(std::string_view member) const {
    if (auto it = failures_.find(member); it != failures_.end()) throw JavaException(it->second);
}

JavaValue JavaHost::Invoke(std::string_view method, JavaArgs args) const {
    Method fn;
    {
        std::lock_guard lock(mutex_);
        auto it = methods_.find(method);
        if (it == methods_.end()) throw JavaException("method not found: " + Member(className_, method));
        ThrowIfFailing(method);
        fn = it->second;
    }
    return fn(args);
}

JavaValue JavaHost::Read(std::string_view field) const {
    Field fn;
    {
        std::lock_guard lock(mutex_);
        auto it = fields_.find(field);
        if (it == fields_.end()) throw JavaException("field not found: " + Member(className_, field));
        ThrowIfFailing(field);
        fn = it->second;
    }
    return fn();
}

// ---- JavaHosts ----

void JavaHosts::Register(std::string className, std::shared_ptr<JavaHost> host) {
    std::unique_lock<std::mutex> lock;
    Registry& registry = SeededRegistry(lock);
    if (host) registry.hosts.insert_or_assign(std::move(className), std::move(host));
    else registry.hosts.erase(className);
}

void JavaHosts::Unregister(std::string_view className) {
    std::unique_lock<std::mutex> lock;
    Registry& registry = SeededRegistry(lock);
    if (auto it = registry.hosts.find(className); it != registry.hosts.end()) registry.hosts.erase(it);
}

std::shared_ptr<JavaHost> JavaHosts::Find(std::string_view className) {
    std::unique_lock<std::mutex> lock;
    Registry& registry = SeededRegistry(lock);
    auto it = registry.hosts.find(className);
    return it == registry.hosts.end() ? nullptr : it->second;
}

std::shared_ptr<JavaHost> JavaHosts::Get(std::string_view className) {
    auto host = Find(className);
    if (!host) throw JavaException("class not found: " + std::string(className));
    return host;
}

void JavaHosts::Reset() {
    ResetDesktopState();
    Registry& registry = TheRegistry();
    // The old hosts are released outside the lock: a proxy's destructor may call the bridge.
    std::map<std::string, std::shared_ptr<JavaHost>, std::less<>> old;
    {
        std::lock_guard lock(registry.mutex);
        old.swap(registry.hosts);
        SeedDesktopHosts(registry);
    }
}

// ---- JavaClass ----

const std::string& JavaClass::ClassName() const noexcept { return host_->ClassName(); }

JavaMethodId JavaClass::GetStaticMethodID(std::string_view name, std::string_view signature) const {
    if (!host_->HasMethod(name)) throw JavaException("method not found: " + Member(host_->ClassName(), name));
    return JavaMethodId{std::string(name), std::string(signature)};
}

// ---- desktop hosts ----

int DesktopPlayer::BackgroundRequests() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    return state.backgroundRequests;
}

int DesktopCorePlugin::StatusBarHeight() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    return state.statusBarHeight;
}

void DesktopCorePlugin::SetStatusBarHeight(int pixels) {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    state.statusBarHeight = pixels;
}

int DesktopCorePlugin::KeyboardHeight() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    return state.keyboardHeight;
}

void DesktopCorePlugin::SetKeyboardHeight(int pixels) {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    state.keyboardHeight = pixels;
}

int DesktopCorePlugin::PointsToPixels(int points) {
    // 160 dpi is the density at which a point is one pixel.
    return static_cast<int>(std::lround(static_cast<double>(points) * static_cast<double>(engine::Screen::dpi()) / 160.0));
}

std::shared_ptr<JavaProxy> DesktopCorePlugin::OrientationHandler() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    return state.orientationHandler;
}

bool DesktopCorePlugin::SimulateOrientationChange(int orientation) {
    std::shared_ptr<JavaProxy> handler = OrientationHandler();
    if (!handler) return false;
    std::exception_ptr error;
    // The device calls the handler from its own sensor thread, never from the app's main thread.
    std::thread sensor([&] {
        try {
            const JavaValue args[] = {JavaValue(static_cast<std::int32_t>(orientation))};
            handler->Invoke("OnOrientationChanged", args);
        } catch (...) { error = std::current_exception(); }
    });
    sensor.join();
    if (error) std::rethrow_exception(error);
    return true;
}

}  // namespace engine::android
