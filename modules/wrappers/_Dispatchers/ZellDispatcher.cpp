/*
 * Fans each native message out to the registered listeners and sets up the native side on first
 * need. Registering, unregistering or asking for the version goes through EnsureInitialized, which
 * picks the implementation, reads its version and gives it OnMessage as the callback. Messages
 * then come back through OnMessage, which walks the listener list under a recursive lock. Setup
 * data has a separate mutex, so reading the version does not wait for a running fan-out.
 */
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/Utf.hpp"
#include "engine/core/Debug.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Dispatchers/DispatcherAndroid.hpp"

namespace wrappers {
namespace {

constexpr std::size_t kMaxErrorText = 128;

// `lock` guards the listeners and is recursive because a listener may register or unregister from
// inside OnMessage. `initMutex` guards the implementation, the replacement and the version;
// `initialized` is also read without it, as a fast path.
struct DispatcherState {
    std::recursive_mutex lock;
    std::vector<ZellMessageListener> listeners;

    std::mutex initMutex;
    std::atomic<bool> initialized{false};
    std::shared_ptr<IDispatcher> implementation;
    std::shared_ptr<IDispatcher> replacement;
    std::string moduleVersion;
};

DispatcherState& TheDispatcherState() {
    static DispatcherState state;
    return state;
}

// Called from the catch block of the fan-out, so nothing may escape from here: an exception would
// end the loop before the remaining listeners are reached.
void ReportListenerError(const std::string& methodName, const std::exception_ptr& error) {
    try {
        QuorvantaAnalytics::WrappersException("ZellDispatcher", HandledExceptionReason::invalid_value, methodName,
                                              base::TruncateUtf16(engine::Debug::ExceptionText(error), kMaxErrorText));
    } catch (...) {
        // The report itself failed (its native call); the other listeners still get the message.
    }
}

}  // namespace

void ZellDispatcher::EnsureInitialized() {
    DispatcherState& state = TheDispatcherState();
    if (state.initialized.load(std::memory_order_acquire)) return;
    std::lock_guard init(state.initMutex);
    // Checked again under the mutex: another thread may have finished the setup while this one
    // waited.
    if (state.initialized.load(std::memory_order_relaxed)) return;
    std::shared_ptr<IDispatcher> implementation =
        state.replacement ? state.replacement : std::shared_ptr<IDispatcher>(DispatcherAndroid::Create());
    std::string version = implementation->GetModuleVersion();
    implementation->Initialize(&ZellDispatcher::OnMessage);
    // State is written only after both native calls succeed. If one throws, `initialized` stays
    // false and the next call starts over.
    state.implementation = std::move(implementation);
    state.moduleVersion = std::move(version);
    state.initialized.store(true, std::memory_order_release);
}

void ZellDispatcher::RegisterListener(const ZellMessageListener& submoduleMessageListener) {
    EnsureInitialized();
    // A null handle is dropped only after the setup, so it still initializes the dispatcher.
    // OnMessage relies on the list holding no null handles.
    if (!submoduleMessageListener) return;
    DispatcherState& state = TheDispatcherState();
    std::lock_guard lock(state.lock);
    if (std::find(state.listeners.begin(), state.listeners.end(), submoduleMessageListener) == state.listeners.end())
        state.listeners.push_back(submoduleMessageListener);
}

void ZellDispatcher::UnregisterListener(const ZellMessageListener& submoduleMessageListener) {
    EnsureInitialized();
    DispatcherState& state = TheDispatcherState();
    std::lock_guard lock(state.lock);
    std::erase(state.listeners, submoduleMessageListener);
}

std::string ZellDispatcher::ModuleVersion() {
    EnsureInitialized();
    DispatcherState& state = TheDispatcherState();
    // Reset clears the version under this mutex, so the copy is made under it too.
    std::lock_guard init(state.initMutex);
    return state.moduleVersion;
}

void ZellDispatcher::OnMessage(const std::string& methodName, const std::string& data) {
    DispatcherState& state = TheDispatcherState();
    std::lock_guard lock(state.lock);
    // The count is read at every step: a listener appended by one of these calls gets the
    // message as well.
    for (std::size_t i = 0; i < state.listeners.size(); ++i) {
        // Held by value, so a listener that unregisters itself stays alive through its call.
        ZellMessageListener listener = state.listeners[i];
        // The try block sits inside the loop so that one failing listener costs only its own call.
        // An empty function is skipped.
        try {
            if (*listener) (*listener)(methodName, data);
        } catch (...) { ReportListenerError(methodName, std::current_exception()); }
    }
}

std::size_t ZellDispatcher::ListenerCount() {
    DispatcherState& state = TheDispatcherState();
    std::lock_guard lock(state.lock);
    return state.listeners.size();
}

// Only stores the replacement; EnsureInitialized reads it during setup. Call it after Reset, which
// clears it, and before the first use that initializes.
void ZellDispatcher::SetImplementation(std::shared_ptr<IDispatcher> implementation) {
    DispatcherState& state = TheDispatcherState();
    std::lock_guard init(state.initMutex);
    state.replacement = std::move(implementation);
}

void ZellDispatcher::Reset() {
    DispatcherState& state = TheDispatcherState();
    // Declared outside the locked blocks, so the old listeners are released at the end of the
    // function with neither mutex held.
    std::vector<ZellMessageListener> old;
    {
        std::lock_guard lock(state.lock);
        old.swap(state.listeners);
    }
    {
        std::lock_guard init(state.initMutex);
        state.implementation.reset();
        state.replacement.reset();
        state.moduleVersion.clear();
        state.initialized.store(false, std::memory_order_release);
    }
    // Without this DispatcherAndroid would keep its callback, and its next Initialize would return
    // early without calling the native side.
    DispatcherAndroid::Reset();
}

}  // namespace wrappers
