#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Exceptions.hpp"

// The desktop stand-in for the engine's bridge to the Java side of an Android app. Code calls
// Java classes and objects by name, as it would on a device; the calls are answered by hosts
// registered in C++ per class name, which stand for the native plugins. A class or member no
// host answers raises `JavaException`, as the device's bridge does.
namespace engine::android {

// The bridge's error: a missing class or member, a failing host, a null object, a value of the
// wrong type.
class JavaException : public base::Exception {
public:
    using base::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "JavaException"; }
};

class JavaHost;
class JavaProxy;
struct JavaObjectArray;

// A reference to a Java object: null, or an instance answered by a host.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaHost> host) : host_(std::move(host)) {}

    bool IsNull() const noexcept { return host_ == nullptr; }
    explicit operator bool() const noexcept { return host_ != nullptr; }
    // The class the object's host answers for; empty for null.
    const std::string& ClassName() const;
    const std::shared_ptr<JavaHost>& Host() const noexcept { return host_; }

    // Instance calls by member name. A null object raises "null object: <member>".
    template <class R = void, class... Args>
    R Call(std::string_view method, Args&&... args) const;
    template <class R>
    R Get(std::string_view field) const;

    friend bool operator==(const JavaObject& a, const JavaObject& b) noexcept { return a.host_ == b.host_; }

private:
    std::shared_ptr<JavaHost> host_;
};

// A value crossing the bridge: void/null, a primitive, a string, an object or a proxy.
class JavaValue {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, Object, Proxy, Array };

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : value_(v) {}
    JavaValue(std::int32_t v) : value_(v) {}
    JavaValue(std::int64_t v) : value_(v) {}
    JavaValue(float v) : value_(v) {}
    JavaValue(double v) : value_(v) {}
    JavaValue(std::string v) : value_(std::move(v)) {}
    JavaValue(std::string_view v) : value_(std::string(v)) {}
    JavaValue(const char* v) : value_(std::string(v ? v : "")) {}
    JavaValue(JavaObject v) : value_(std::move(v)) {}
    JavaValue(std::shared_ptr<JavaProxy> v) : value_(std::move(v)) {}
    JavaValue(std::shared_ptr<JavaObjectArray> v) : value_(std::move(v)) {}
    template <class T>
        requires(std::derived_from<T, JavaProxy> && !std::same_as<T, JavaProxy>)
    JavaValue(std::shared_ptr<T> v) : value_(std::shared_ptr<JavaProxy>(std::move(v))) {}

    Kind GetKind() const noexcept { return static_cast<Kind>(value_.index()); }
    bool IsNull() const noexcept;

    // The value as `T` (void, bool, std::int32_t, std::int64_t, float, double, std::string,
    // JavaObject, std::shared_ptr<JavaProxy>). A value of another kind raises `JavaException`;
    // null reads as a null object or proxy.
    template <class T>
    T As() const;

    friend bool operator==(const JavaValue&, const JavaValue&) = default;

private:
    static std::string_view KindName(Kind kind) noexcept;
    [[noreturn]] void WrongKind(std::string_view wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObject,
                 std::shared_ptr<JavaProxy>, std::shared_ptr<JavaObjectArray>>
        value_;
};

using JavaArgs = std::span<const JavaValue>;

// A Java array of objects of one class; a new array holds null elements.
struct JavaObjectArray {
    std::string elementClass;
    std::vector<JavaObject> elements;
};

// A C++ object implementing a named Java interface, handed to the Java side (for example as a
// callback handler). The Java side calls it by method name; it may do so on any thread.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const noexcept { return interfaceName_; }

    // Answers a call from the Java side. The default knows no method and raises
    // "method not found: <interface>.<method>".
    virtual JavaValue Invoke(std::string_view method, JavaArgs args);

private:
    std::string interfaceName_;
};

// A cached static method, as the device's bridge hands out method ids.
struct JavaMethodId {
    std::string name;
    std::string signature;
};

// The desktop's answer for one Java class or object: named methods and fields. Members can be
// told to fail, so tests can see how callers take a plugin error. Thread-safe; member functions
// run outside the host's lock, so they may call the bridge again.
class JavaHost {
public:
    using Method = std::function<JavaValue(JavaArgs)>;
    using Field = std::function<JavaValue()>;
    // Makes the host of a new instance of the class.
    using Constructor = std::function<std::shared_ptr<JavaHost>(JavaArgs)>;

    explicit JavaHost(std::string className) : className_(std::move(className)) {}
    virtual ~JavaHost() = default;
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    const std::string& ClassName() const noexcept { return className_; }

    void DefineMethod(std::string name, Method method);
    void DefineField(std::string name, Field field);
    bool HasMethod(std::string_view name) const;
    bool HasField(std::string_view name) const;
    // Constructors are told apart by their signature ("(Ljava/lang/String;)V").
    void DefineConstructor(std::string signature, Constructor constructor);
    // Raises "constructor not found: <class><signature>" for a signature the host does not know.
    JavaObject Construct(std::string_view signature, JavaArgs args) const;

    // Until cleared, every call of the method (or read of the field) `member` raises a
    // `JavaException` with `message`.
    void SetFailure(std::string member, std::string message);
    void ClearFailure(std::string_view member);
    void ClearFailures();

    // Until cleared, every call of `method` answers `answer` without running the member, which
    // need not exist: tests script what the native side says. A failure set for the method wins.
    void SetAnswer(std::string method, JavaValue answer);
    void ClearAnswer(std::string_view method);
    void ClearAnswers();

    // The calls of methods so far (answered, failed or run), oldest first; the oldest are
    // forgotten past `kCallLogLimit`, so a long desktop run does not grow without end.
    struct Call {
        std::string method;
        std::vector<JavaValue> args;
    };
    static constexpr std::size_t kCallLogLimit = 4096;
    std::vector<Call> Calls() const;
    std::size_t CallCount(std::string_view method) const;
    void ClearCalls();

    // Raise "method not found: <class>.<method>" / "field not found: <class>.<field>" for
    // members the host does not know.
    JavaValue Invoke(std::string_view method, JavaArgs args) const;
    JavaValue Read(std::string_view field) const;

private:
    void ThrowIfFailing(std::string_view member) const;

    std::string className_;
    mutable std::mutex mutex_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, Field, std::less<>> fields_;
    std::map<std::string, std::string, std::less<>> failures_;
    std::map<std::string, JavaValue, std::less<>> answers_;
    std::map<std::string, Constructor, std::less<>> constructors_;
    mutable std::deque<Call> calls_;
};

// The hosts of the Java classes, by class name ("com.example.Name"; the bridge's own form
// "com/example/Name" names the same class). Starts with the desktop hosts of the engine's
// player, of the maker's core plugin and of every native plugin class (DesktopHost.hpp).
// Thread-safe.
class JavaHosts {
public:
    // Replaces the host of `className`; a null host removes it.
    static void Register(std::string className, std::shared_ptr<JavaHost> host);
    static void Unregister(std::string_view className);
    static std::shared_ptr<JavaHost> Find(std::string_view className);
    // Raises "class not found: <className>" when no host answers for it.
    static std::shared_ptr<JavaHost> Get(std::string_view className);

    // For tests: drops every registration and the state of the desktop hosts, then registers
    // fresh desktop hosts. The old desktop hosts' callback threads are stopped first (their
    // undelivered messages are dropped), so it must not be called from one of them.
    static void Reset();

    // Changes with every registration, removal and reset: class handles re-bind when it moves.
    static std::uint64_t Generation() noexcept;
};

// A Java class, bound by name at construction ("class not found: X" when no host answers). A
// handle kept across a change of the class's host (a test's reset or registration) follows the
// new host; a class that lost its host raises "class not found" at the next call.
class JavaClass {
public:
    explicit JavaClass(std::string_view className);
    JavaClass(const JavaClass& other);
    JavaClass& operator=(const JavaClass& other);

    const std::string& ClassName() const noexcept { return className_; }

    // Raises "method not found: <class>.<name>" when the class has no such static method.
    JavaMethodId GetStaticMethodID(std::string_view name, std::string_view signature) const;

    template <class R = void, class... Args>
    R CallStatic(std::string_view method, Args&&... args) const {
        const JavaValue values[] = {JavaValue(), JavaValue(std::forward<Args>(args))...};
        return CurrentHost()->Invoke(method, JavaArgs(values).subspan(1)).template As<R>();
    }
    template <class R = void, class... Args>
    R CallStatic(const JavaMethodId& method, Args&&... args) const {
        return CallStatic<R>(std::string_view(method.name), std::forward<Args>(args)...);
    }
    // The argument array form the wrappers pass on.
    JavaValue CallStaticArgs(std::string_view method, JavaArgs args) const {
        return CurrentHost()->Invoke(method, args);
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return CurrentHost()->Read(field).template As<R>();
    }

    // The host answering now (re-bound after a change of registrations).
    std::shared_ptr<JavaHost> CurrentHost() const;

    // A new instance through the constructor of that signature.
    template <class... Args>
    JavaObject NewObject(std::string_view signature, Args&&... args) const {
        const JavaValue values[] = {JavaValue(), JavaValue(std::forward<Args>(args))...};
        return CurrentHost()->Construct(signature, JavaArgs(values).subspan(1));
    }

private:
    std::string className_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<JavaHost> host_;
    mutable std::uint64_t generation_ = 0;
};

// The calls that make Java references, as the device's bridge counts them: every string, object
// and array made here is a local reference of the calling thread until it is deleted. Code that
// makes many in one call deletes them, so the count goes back to where it was.
class JavaEnv {
public:
    JavaEnv() = delete;

    static JavaValue NewStringUTF(std::string_view text);
    static JavaObject NewObject(const JavaClass& javaClass, std::string_view signature, JavaArgs args);
    // Raises for a negative length.
    static std::shared_ptr<JavaObjectArray> NewObjectArray(std::int32_t length, std::string_view elementClass);
    // Raises "array index out of range: <index>" outside the array and for a null array.
    static void SetObjectArrayElement(const std::shared_ptr<JavaObjectArray>& array, std::int32_t index,
                                      JavaObject element);
    // Deleting a null value does nothing; deleting more references than were made raises.
    static void DeleteLocalRef(const JavaValue& reference);
    // The calling thread's live local references.
    static int LocalReferenceCount();
};

// The engine's player activity class; its static field "currentActivity" is the running activity.
inline constexpr std::string_view kPlayerClass = "engine.player.PlayerActivity";

// The desktop host of the player: its activity answers "moveTaskToBack"(bool) by recording the
// request (the desktop window stays where it is).
class DesktopPlayer {
public:
    // How often the app asked to be sent to the background since the last reset.
    static int BackgroundRequests();
};

// The maker's core plugin, as the desktop answers it.
inline constexpr std::string_view kCoreEngineUtilsClass = "com.quorvanta.core.CoreEngineUtils";
inline constexpr std::string_view kOrientationListenerClass = "com.quorvanta.core.OrientationListener";
inline constexpr std::string_view kOrientationHandlerInterface = "com.quorvanta.core.IOrientationChangedHandler";

// State of the desktop core plugin: the pixel answers of "CoreEngineUtils" and the handler kept
// by "OrientationListener". Thread-safe.
class DesktopCorePlugin {
public:
    // "GetStatusBarHeight()": 0 unless set (the desktop window has no status bar).
    static int StatusBarHeight();
    static void SetStatusBarHeight(int pixels);
    // "GetKeyboardHeight()": 0 unless set (no soft keyboard is up).
    static int KeyboardHeight();
    static void SetKeyboardHeight(int pixels);
    // "PointsToPixels(points)": points * screen dpi / 160, rounded to the nearest pixel.
    static int PointsToPixels(int points);

    // The handler given to "SetHandler", or null after "RemoveHandler".
    static std::shared_ptr<JavaProxy> OrientationHandler();
    // Turns the device: calls the handler's "OnOrientationChanged"(orientation) on a new thread,
    // as the device does, and waits for it. An error raised by the handler is raised here.
    // False when no handler is set.
    static bool SimulateOrientationChange(int orientation);
};

// ---- inline definitions ----

inline bool JavaValue::IsNull() const noexcept {
    switch (GetKind()) {
        case Kind::Null: return true;
        case Kind::Object: return std::get<JavaObject>(value_).IsNull();
        case Kind::Proxy: return std::get<std::shared_ptr<JavaProxy>>(value_) == nullptr;
        case Kind::Array: return std::get<std::shared_ptr<JavaObjectArray>>(value_) == nullptr;
        default: return false;
    }
}

template <class T>
T JavaValue::As() const {
    if constexpr (std::is_void_v<T>) {
        return;
    } else if constexpr (std::is_same_v<T, JavaValue>) {
        return *this;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* v = std::get_if<bool>(&value_)) return *v;
        WrongKind("bool");
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
        WrongKind("int");
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (auto* v = std::get_if<std::int64_t>(&value_)) return *v;
        if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
        WrongKind("long");
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* v = std::get_if<float>(&value_)) return *v;
        WrongKind("float");
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto* v = std::get_if<double>(&value_)) return *v;
        if (auto* v = std::get_if<float>(&value_)) return *v;
        WrongKind("double");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* v = std::get_if<std::string>(&value_)) return *v;
        WrongKind("string");
    } else if constexpr (std::is_same_v<T, JavaObject>) {
        if (auto* v = std::get_if<JavaObject>(&value_)) return *v;
        if (GetKind() == Kind::Null) return JavaObject();
        WrongKind("object");
    } else if constexpr (std::is_same_v<T, std::shared_ptr<JavaProxy>>) {
        if (auto* v = std::get_if<std::shared_ptr<JavaProxy>>(&value_)) return *v;
        if (GetKind() == Kind::Null) return nullptr;
        WrongKind("proxy");
    } else if constexpr (std::is_same_v<T, std::shared_ptr<JavaObjectArray>>) {
        if (auto* v = std::get_if<std::shared_ptr<JavaObjectArray>>(&value_)) return *v;
        if (GetKind() == Kind::Null) return nullptr;
        WrongKind("array");
    } else {
        static_assert(sizeof(T) == 0, "no Java type for this C++ type");
    }
}

template <class R, class... Args>
R JavaObject::Call(std::string_view method, Args&&... args) const {
    if (!host_) throw JavaException("null object: " + std::string(method));
    const JavaValue values[] = {JavaValue(), JavaValue(std::forward<Args>(args))...};
    return host_->Invoke(method, JavaArgs(values).subspan(1)).template As<R>();
}

template <class R>
R JavaObject::Get(std::string_view field) const {
    if (!host_) throw JavaException("null object: " + std::string(field));
    return host_->Read(field).template As<R>();
}

}  // namespace engine::android
