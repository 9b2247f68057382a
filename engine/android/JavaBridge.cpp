/*
 * Answers Java calls inside the process: a class name leads to a JavaHost, whose methods, fields
 * and constructors are C++ functions. JavaHosts keeps the hosts in one registry that is seeded on
 * first use, and replacing or removing hosts raises a generation number. JavaClass caches its host
 * and looks it up again when that number has moved. Host functions run with the host's own lock
 * released, so they may call the bridge again.
 */
#include "engine/android/JavaBridge.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/HostCallbacks.hpp"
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
    // The transparent comparison allows lookups by `string_view` without building a string.
    std::map<std::string, std::shared_ptr<JavaHost>, std::less<>> hosts;
    // Stays set once seeding is done, even while Reset has the map empty: a lookup in that gap
    // finds no class instead of seeding before the cleanup is over.
    bool seeded = false;
    // Atomic so that JavaClass can check it on each use without taking the registry lock.
    std::atomic<std::uint64_t> generation{1};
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
        // Only read as a bool; its value changes neither the count nor the answer.
        args[0].As<bool>();
        DesktopState& state = TheDesktop();
        std::lock_guard lock(state.mutex);
        ++state.backgroundRequests;
        return true;
    });
    auto player = std::make_shared<JavaHost>(std::string(kPlayerClass));
    // The capture keeps the activity alive as long as this field, and each read hands out the same
    // one, so calls logged on it add up.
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
        // A null proxy skips the interface check and leaves no handler set, as RemoveHandler does.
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
    // This runs under the registry lock, and `std::mutex` is not recursive: a seed that looked up
    // a class through JavaHosts here would block on itself. A host made here replaces one of the
    // three above if it has the same class name.
    for (auto& host : detail::MakeSeededDesktopHosts()) {
        std::string name = host->ClassName();
        registry.hosts.insert_or_assign(std::move(name), std::move(host));
    }
    registry.seeded = true;
    // Raised once the new hosts are in place, so that classes holding an older host look it up
    // again.
    registry.generation.fetch_add(1);
}

// The lock is handed back through the parameter: the registry stays locked for as long as the
// caller's lock object lives, and the returned reference is meant for that time only.
Registry& SeededRegistry(std::unique_lock<std::mutex>& lock) {
    Registry& registry = TheRegistry();
    lock = std::unique_lock(registry.mutex);
    if (!registry.seeded) SeedDesktopHosts(registry);
    return registry;
}

}  // namespace

// ---- JavaObject / JavaValue / JavaProxy ----

const std::string& JavaObject::ClassName() const {
    // A reference is returned, so an object without a host needs an empty string that outlives the
    // call.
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
        case Kind::Array: return "array";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new kind is left out above.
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
    // An empty function takes the method away, and later calls to it report "method not found"
    // unless a failure or an answer is set for the name.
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

// The signature is the whole key, so "(I)V" and "(J)V" are two separate constructors.
void JavaHost::DefineConstructor(std::string signature, Constructor constructor) {
    std::lock_guard lock(mutex_);
    if (constructor) constructors_.insert_or_assign(std::move(signature), std::move(constructor));
    else constructors_.erase(signature);
}

JavaObject JavaHost::Construct(std::string_view signature, JavaArgs args) const {
    Constructor fn;
    {
        std::lock_guard lock(mutex_);
        auto it = constructors_.find(signature);
        if (it == constructors_.end())
            throw JavaException("constructor not found: " + className_ + std::string(signature));
        // Copied out so that it can run unlocked, and so that redefining it meanwhile doesn't pull
        // it from under the call.
        fn = it->second;
    }
    auto instance = fn(args);
    if (!instance) throw JavaException("constructor made nothing: " + className_ + std::string(signature));
    return JavaObject(std::move(instance));
}

// Kept by bare name, so a method and a field of the same name fail together until the failure is
// cleared.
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

// The caller must hold `mutex_`, as Invoke and Read do; locking it here again would deadlock.
void JavaHost::ThrowIfFailing(std::string_view member) const {
    if (auto it = failures_.find(member); it != failures_.end()) throw JavaException(it->second);
}

void JavaHost::SetAnswer(std::string method, JavaValue answer) {
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(std::move(method), std::move(answer));
}

void JavaHost::ClearAnswer(std::string_view method) {
    std::lock_guard lock(mutex_);
    if (auto it = answers_.find(method); it != answers_.end()) answers_.erase(it);
}

void JavaHost::ClearAnswers() {
    std::lock_guard lock(mutex_);
    answers_.clear();
}

std::vector<JavaHost::Call> JavaHost::Calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

// Counts within the call log, so calls that were pushed out of it or cleared are not included.
std::size_t JavaHost::CallCount(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const Call& call : calls_)
        if (call.method == method) ++count;
    return count;
}

void JavaHost::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// The call is logged first, so failing, answered and unknown calls all appear in the log. After
// that a set failure wins over a set answer, and an answer wins over the method. An answer
// therefore works even for a method that was never defined.
JavaValue JavaHost::Invoke(std::string_view method, JavaArgs args) const {
    Method fn;
    {
        std::lock_guard lock(mutex_);
        // The oldest entry makes room, which keeps the log at `kCallLogLimit` calls or fewer.
        if (calls_.size() >= kCallLogLimit) calls_.pop_front();
        calls_.push_back(Call{std::string(method), std::vector<JavaValue>(args.begin(), args.end())});
        ThrowIfFailing(method);
        if (auto answer = answers_.find(method); answer != answers_.end()) return answer->second;
        auto it = methods_.find(method);
        if (it == methods_.end()) throw JavaException("method not found: " + Member(className_, method));
        fn = it->second;
    }
    return fn(args);
}

// Reads are not logged. The field must exist before a failure set for it counts: an undefined one
// reports "field not found" either way.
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
    // Declared outside the block so that the old host is stopped, and perhaps destroyed, after the
    // registry is unlocked. Its last delivery may need that lock.
    std::shared_ptr<JavaHost> old;
    {
        std::unique_lock<std::mutex> lock;
        Registry& registry = SeededRegistry(lock);
        if (auto it = registry.hosts.find(className); it != registry.hosts.end()) old = it->second;
        // A null host removes the class, the same as Unregister.
        if (host) registry.hosts.insert_or_assign(std::move(className), std::move(host));
        else registry.hosts.erase(className);
        registry.generation.fetch_add(1);
    }
    detail::RetireHost(std::move(old));
}

void JavaHosts::Unregister(std::string_view className) {
    std::shared_ptr<JavaHost> old;
    {
        std::unique_lock<std::mutex> lock;
        Registry& registry = SeededRegistry(lock);
        if (auto it = registry.hosts.find(className); it != registry.hosts.end()) {
            old = it->second;
            registry.hosts.erase(it);
        }
        // Raised even when nothing was removed; that costs each JavaClass no more than one extra
        // lookup.
        registry.generation.fetch_add(1);
    }
    detail::RetireHost(std::move(old));
}

std::uint64_t JavaHosts::Generation() noexcept { return TheRegistry().generation.load(); }

std::shared_ptr<JavaHost> JavaHosts::Find(std::string_view className) {
    // Outlives the `if` because `className` points into it during the lookup. "a/b/C" is looked up
    // as "a.b.C".
    std::string dotted;
    if (className.find('/') != std::string_view::npos) {
        dotted.assign(className);
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        className = dotted;
    }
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
    // Retiring a host waits for its callback thread to end, and a thread can't wait for itself.
    if (detail::OnCallbackThread()) throw JavaException("the bridge cannot be reset from a native callback thread");
    Registry& registry = TheRegistry();
    // The old hosts are stopped and released outside the lock: a delivery in progress or a
    // proxy's destructor may call the bridge.
    std::map<std::string, std::shared_ptr<JavaHost>, std::less<>> old;
    {
        std::lock_guard lock(registry.mutex);
        old.swap(registry.hosts);
    }
    for (auto& [name, host] : old) detail::RetireHost(std::move(host));
    old.clear();
    // Shared state is cleared only after the old hosts have stopped, so none of their late
    // deliveries can write into the fresh state.
    ResetDesktopState();
    DesktopDevice::Reset();
    detail::ResetDesktopMessaging();
    std::lock_guard lock(registry.mutex);
    SeedDesktopHosts(registry);
}

void StopHostCallbacks() {
    if (detail::OnCallbackThread()) throw JavaException("the callbacks cannot be stopped from a callback thread");
    std::vector<std::shared_ptr<JavaHost>> hosts;
    {
        // Uses the plain registry and not the seeded one: at the end of the process no hosts
        // should be made just to be stopped.
        std::lock_guard lock(TheRegistry().mutex);
        for (const auto& [name, host] : TheRegistry().hosts) hosts.push_back(host);
    }
    // Joined outside the lock: a delivery in progress may call the bridge.
    for (auto& host : hosts) detail::RetireHost(std::move(host));
}

// ---- JavaClass ----

JavaClass::JavaClass(std::string_view className)
    : className_(className), host_(JavaHosts::Get(className)), generation_(JavaHosts::Generation()) {}

JavaClass::JavaClass(const JavaClass& other) : className_(other.className_) {
    std::lock_guard lock(other.mutex_);
    host_ = other.host_;
    generation_ = other.generation_;
}

JavaClass& JavaClass::operator=(const JavaClass& other) {
    if (this == &other) return *this;
    // Takes both locks without deadlock, even when two threads assign a pair of objects to each
    // other. The self-assignment test above is needed because locking one mutex twice is
    // undefined.
    std::scoped_lock lock(mutex_, other.mutex_);
    className_ = other.className_;
    host_ = other.host_;
    generation_ = other.generation_;
    return *this;
}

std::shared_ptr<JavaHost> JavaClass::CurrentHost() const {
    // Read before the lookup: if the registry changes in between, the older number is stored with
    // the host, and the next use simply looks it up again.
    const std::uint64_t generation = JavaHosts::Generation();
    {
        std::lock_guard lock(mutex_);
        if (generation == generation_) return host_;
    }
    // Looked up without holding `mutex_`, so this lock and the registry's are never nested here.
    // It throws when the class is gone, and the cached values then stay as they were.
    auto host = JavaHosts::Get(className_);
    std::lock_guard lock(mutex_);
    host_ = host;
    generation_ = generation;
    return host;
}

JavaMethodId JavaClass::GetStaticMethodID(std::string_view name, std::string_view signature) const {
    // Methods are kept by name alone, so only the name is checked and the signature is passed on
    // as given. An answer set with SetAnswer doesn't count as a method here.
    if (!CurrentHost()->HasMethod(name)) throw JavaException("method not found: " + Member(className_, name));
    return JavaMethodId{std::string(name), std::string(signature)};
}

// ---- JavaEnv ----

namespace {
// One count per thread, as JNI local references belong to the thread that made them.
thread_local int localReferences = 0;
}  // namespace

JavaValue JavaEnv::NewStringUTF(std::string_view text) {
    ++localReferences;
    return JavaValue(text);
}

JavaObject JavaEnv::NewObject(const JavaClass& javaClass, std::string_view signature, JavaArgs args) {
    JavaObject object = javaClass.CurrentHost()->Construct(signature, args);
    // Counted after the construction, so a constructor that throws leaves the count as it was.
    ++localReferences;
    return object;
}

std::shared_ptr<JavaObjectArray> JavaEnv::NewObjectArray(std::int32_t length, std::string_view elementClass) {
    if (length < 0) throw JavaException("negative array size: " + std::to_string(length));
    auto array = std::make_shared<JavaObjectArray>();
    array->elementClass.assign(elementClass);
    array->elements.resize(static_cast<std::size_t>(length));
    ++localReferences;
    return array;
}

void JavaEnv::SetObjectArrayElement(const std::shared_ptr<JavaObjectArray>& array, std::int32_t index,
                                    JavaObject element) {
    // An array of length 3 takes indexes 0 to 2. A null array is reported with the same message.
    if (!array || index < 0 || static_cast<std::size_t>(index) >= array->elements.size())
        throw JavaException("array index out of range: " + std::to_string(index));
    array->elements[static_cast<std::size_t>(index)] = std::move(element);
}

void JavaEnv::DeleteLocalRef(const JavaValue& reference) {
    if (reference.IsNull()) return;
    // Works by count alone: after three references are made and three deleted the count is 0, and
    // a fourth delete throws. Null references are ignored above.
    if (localReferences == 0) throw JavaException("local reference deleted twice");
    --localReferences;
}

int JavaEnv::LocalReferenceCount() { return localReferences; }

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
    return static_cast<int>(
        std::lround(static_cast<double>(points) * static_cast<double>(engine::Screen::dpi()) / 160.0));
}

std::shared_ptr<JavaProxy> DesktopCorePlugin::OrientationHandler() {
    DesktopState& state = TheDesktop();
    std::lock_guard lock(state.mutex);
    return state.orientationHandler;
}

bool DesktopCorePlugin::SimulateOrientationChange(int orientation) {
    // A copy of the pointer, taken under the lock inside OrientationHandler: the handler stays
    // alive during the call even if it is removed meanwhile, and may itself set or remove
    // handlers.
    std::shared_ptr<JavaProxy> handler = OrientationHandler();
    if (!handler) return false;
    std::exception_ptr error;
    // The device calls the handler from its own sensor thread, never from the app's main thread.
    std::thread sensor([&] {
        // An exception that left the thread's function would end the process, so it is carried
        // over to the caller and raised there.
        try {
            const JavaValue args[] = {JavaValue(static_cast<std::int32_t>(orientation))};
            handler->Invoke("OnOrientationChanged", args);
        } catch (...) { error = std::current_exception(); }
    });
    // The thread uses this function's locals by reference, so it must end before they go. Joining
    // also makes `error` readable here without a lock.
    sensor.join();
    if (error) std::rethrow_exception(error);
    return true;
}

}  // namespace engine::android
