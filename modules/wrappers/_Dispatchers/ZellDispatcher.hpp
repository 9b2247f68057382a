#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "modules/wrappers/_Dispatchers/IDispatcher.hpp"

namespace wrappers {

// A registered listener. Listeners are told apart by identity: registering the same handle twice
// keeps one entry, while two handles of equal callbacks are two listeners.
using ZellMessageListener = std::shared_ptr<const ZellNativeMessageDelegate>;

inline ZellMessageListener MakeZellMessageListener(ZellNativeMessageDelegate callback) {
    return std::make_shared<const ZellNativeMessageDelegate>(std::move(callback));
}

// The hub of the native callback messages. Every message is handed to every listener, in the
// order they registered, on the thread the native side delivers it on, under a re-entrant lock:
// a listener registered during a fan-out (on that thread) is appended at once and gets the
// message too, while one registered from another thread waits for the fan-out to end. A
// listener that raises is reported as a handled exception of the wrappers ("ZellDispatcher",
// invalid_value, object the message name) and the fan-out goes on.
class ZellDispatcher {
public:
    ZellDispatcher() = delete;

    static constexpr std::string_view WrapperVersion = "2.11.0";

    // Both initialize the dispatcher first when needed (that hands the proxy to the native side).
    // A null listener is ignored.
    static void RegisterListener(const ZellMessageListener& submoduleMessageListener);
    static void UnregisterListener(const ZellMessageListener& submoduleMessageListener);

    // Initializes the dispatcher when needed; the version the native side gave then.
    static std::string ModuleVersion();

    // The callback the native side delivers to.
    static void OnMessage(const std::string& methodName, const std::string& data);

    // How many listeners are registered.
    static std::size_t ListenerCount();

    // The native side of the dispatcher; tests may put their own before the first registration.
    // Null restores the platform's (`DispatcherAndroid`).
    static void SetImplementation(std::shared_ptr<IDispatcher> implementation);

    // For tests: forgets the listeners, the implementation and the version, so the next
    // registration initializes again.
    static void Reset();

private:
    static void EnsureInitialized();
};

}  // namespace wrappers
