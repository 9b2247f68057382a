#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/android/JavaBridge.hpp"

// The desktop hosts of the maker's native plugins: one `DesktopHost` per Java class, seeded into
// `JavaHosts` (and seeded fresh again by `JavaHosts::Reset`). Like the natives, a host sends its
// callback messages from a thread of its own, in the order they were posted, to the proxy the
// app handed to "WrapperAndroid.SetEngineMessageHandler".
//
// A host file lives in engine/android/hosts/ and defines its members with
//
//     DUEL_DESKTOP_HOST_FILE(LifecycleHost) {
//         seeds.Define(native_classes::Lifecycle, [](DesktopHost& host) {
//             host.DefineMethod("LifecycleInit", [&host](JavaArgs) -> JavaValue {
//                 host.PostAutomatic("QLSessionStateChanged", R"({"state":"started","id":1})");
//                 return {};
//             });
//         });
//     }
//
// The name given to the macro is the file's stem. The build lists every file of that folder, so
// a new file needs no registration elsewhere. Several files may define members of one class;
// they are applied in the order of the files' names, and a later definition of a member replaces
// an earlier one.
namespace engine::android {

// One callback message: its name and its data text.
struct NativeMessage {
    std::string name;
    std::string data;
    friend bool operator==(const NativeMessage&, const NativeMessage&) = default;
};

class DesktopHost : public JavaHost {
public:
    using Clock = std::chrono::steady_clock;

    explicit DesktopHost(std::string className);
    // Stops the callback thread; messages not yet delivered are dropped.
    ~DesktopHost() override;

    // Sends a message from this host's callback thread after every message posted before it.
    // `delay` is waited on the callback thread just before this message goes out.
    void Post(std::string message, std::string data, std::chrono::milliseconds delay = {});
    // A message the host sends on its own (an answer to a call, a state change of the "device").
    // While automatic messages are held it waits in the held list instead.
    void PostAutomatic(std::string message, std::string data);

    // Tests hold the automatic messages to look at the state in between, then release or drop
    // them. Releasing sends the held ones in order; holding stays switched as it is.
    void HoldAutomaticMessages(bool hold);
    bool AutomaticMessagesHeld() const;
    std::vector<NativeMessage> HeldMessages() const;
    void ReleaseHeldMessages();
    void DiscardHeldMessages();

    // Every message waits this long on the callback thread before it goes out (a slow native).
    void SetMessageDelay(std::chrono::milliseconds delay);

    // What went out, in order, and what could not: no handler was set, or the handler raised
    // (then `LastDeliveryError` says what). Both lists keep the last `kCallLogLimit` messages.
    std::vector<NativeMessage> DeliveredMessages() const;
    std::vector<NativeMessage> DroppedMessages() const;
    std::string LastDeliveryError() const;
    // How many messages went out or were dropped since the host was made (not capped).
    std::uint64_t HandledCount() const;

    // True once nothing waits to be sent and nothing is being delivered (held messages do not
    // count); false when `timeout` passes first.
    bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // State that the host files keep on this host, one object per type, made on first use; it
    // goes with the host, so a reset starts from fresh state.
    template <class T>
    std::shared_ptr<T> State() {
        std::lock_guard lock(stateMutex_);
        auto& slot = state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

    // Stops the callback thread and drops what was not delivered; later posts are dropped.
    void Shutdown();

private:
    struct Channel;
    // The queue lives apart from the host and the callback thread shares it, so a host released
    // during one of its own deliveries leaves the thread something valid to finish with.
    std::shared_ptr<Channel> channel_;

    std::mutex stateMutex_;
    std::map<std::type_index, std::shared_ptr<void>> state_;
};

// The proxy the native side sends every callback message to, as "onMessage"(name, data).
class DesktopMessaging {
public:
    DesktopMessaging() = delete;

    static std::shared_ptr<JavaProxy> Handler();
    // What "SetEngineMessageHandler" was given besides the proxy (the logging settings text).
    static std::string HandlerSettings();
    // How often "SetEngineMessageHandler" was called since the last reset.
    static int HandlerSetCount();
    static void SetHandler(std::string settings, std::shared_ptr<JavaProxy> handler);

    // The seeded desktop host of a class (null when the class has none or a test replaced it).
    static std::shared_ptr<DesktopHost> Host(std::string_view className);
    // Waits until every seeded desktop host is idle at once; false when `timeout` passes first or
    // the hosts keep sending each other messages.
    static bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

// The members the host files give to the seeded classes.
class DesktopHostSeeds {
public:
    using Configure = std::function<void(DesktopHost&)>;

    // `configure` runs on every fresh host of `className` (at first seeding and at each reset).
    void Define(std::string_view className, Configure configure);

    const std::map<std::string, std::vector<Configure>, std::less<>>& Configurers() const noexcept {
        return configurers_;
    }

private:
    std::map<std::string, std::vector<Configure>, std::less<>> configurers_;
};

namespace detail {
// Fresh hosts of every class of the native table and of the host files.
std::vector<std::shared_ptr<JavaHost>> MakeSeededDesktopHosts();
// Stops a desktop host that leaves the registry (nothing for other hosts).
void RetireHost(std::shared_ptr<JavaHost> host);
void ResetDesktopMessaging();
// Whether the calling thread is a desktop host's callback thread.
bool OnCallbackThread() noexcept;
// Generated by the build: runs the seed function of every file in engine/android/hosts/.
void SeedHostFiles(DesktopHostSeeds& seeds);
}  // namespace detail

}  // namespace engine::android

#define DUEL_DESKTOP_HOST_FILE(Stem)                                      \
    namespace engine::android::detail {                                   \
    void SeedHostFile_##Stem(::engine::android::DesktopHostSeeds& seeds); \
    }                                                                     \
    void engine::android::detail::SeedHostFile_##Stem(::engine::android::DesktopHostSeeds& seeds)
