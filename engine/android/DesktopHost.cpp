/*
 * Gives the native plugin classes desktop hosts that send messages to the game from threads of
 * their own. Post puts a message in its host's Channel, whose thread waits out the delay and calls
 * the one handler kept in Messaging; the message then joins the delivered or the dropped log.
 * PostAutomatic does the same unless messages are on hold, when they wait for a release. Shutdown
 * ends a channel for good, and later posts are ignored. MakeSeededDesktopHosts builds the hosts
 * from the class list and the host files' definitions.
 */
#include "engine/android/DesktopHost.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <set>
#include <thread>

#include "base/Immortal.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Debug.hpp"

namespace engine::android {
namespace {

// Set once as a channel's thread starts, and read by OnCallbackThread; it needs no reset because
// the thread ends with Run.
thread_local bool onCallbackThread = false;

void Remember(std::deque<NativeMessage>& list, NativeMessage message) {
    // The oldest entry makes room, so a log holds no more than the limit; HandledCount goes on
    // counting past it.
    if (list.size() >= JavaHost::kCallLogLimit) list.pop_front();
    list.push_back(std::move(message));
}

struct Messaging {
    std::mutex mutex;
    std::shared_ptr<JavaProxy> handler;
    std::string settings;
    int setCount = 0;
};

// Never destroyed: the callback threads read the handler, and releasing it at exit would run the
// game's code while the statics it uses are torn down.
Messaging& TheMessaging() {
    static base::Immortal<Messaging> messaging;
    return messaging.value;
}

const DesktopHostSeeds& TheSeeds() {
    // The host files' definitions are the same for the whole process: gathered once.
    static const DesktopHostSeeds seeds = [] {
        DesktopHostSeeds gathered;
        detail::SeedHostFiles(gathered);
        return gathered;
    }();
    return seeds;
}

}  // namespace

// ---- DesktopHost ----

struct DesktopHost::Channel {
    struct Pending {
        NativeMessage message;
        std::chrono::milliseconds delay{};
    };

    // Guards the fields below. It is let go while the handler runs.
    std::mutex mutex;
    // Wakes both the thread, for new work or a stop, and those in WaitForIdle, after a delivery;
    // hence notify_all.
    std::condition_variable changed;
    std::deque<Pending> queue;
    std::vector<NativeMessage> held;
    std::deque<NativeMessage> delivered;
    std::deque<NativeMessage> dropped;
    std::string lastError;
    std::chrono::milliseconds messageDelay{};
    bool hold = false;
    // True while a message has left the queue but its handler has not returned, so an empty queue
    // alone does not mean idle.
    bool delivering = false;
    bool stopped = false;
    std::uint64_t handled = 0;
    std::thread thread;

    void Enqueue(std::shared_ptr<Channel> self, NativeMessage message, std::chrono::milliseconds delay) {
        {
            std::lock_guard lock(mutex);
            // Tested under the lock that Shutdown takes: a late post would otherwise start a
            // thread that nobody joins.
            if (stopped) return;
            queue.push_back(Pending{std::move(message), delay});
            // The thread starts with the first message, so a host that posts nothing has none. It
            // holds the channel through `self`, which keeps these fields alive if the host goes
            // first.
            if (!thread.joinable()) thread = std::thread([self = std::move(self)] { self->Run(); });
        }
        changed.notify_all();
    }

    void Run() {
        onCallbackThread = true;
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopped || !queue.empty(); });
            if (stopped) break;
            // The wait starts when the message reaches the front, so delays add up: two messages
            // posted together with 100 ms each arrive after about 100 and 200 ms. A later change
            // of messageDelay does not alter a wait already begun.
            const auto wait = queue.front().delay + messageDelay;
            if (wait.count() > 0) {
                // The message stays first in line while it waits, so the host is not idle meanwhile.
                if (changed.wait_for(lock, wait, [this] { return stopped; })) break;
                if (queue.empty()) continue;
            }
            NativeMessage message = std::move(queue.front().message);
            queue.pop_front();
            // Set before the lock is let go, or WaitForIdle could see an empty queue and report
            // idle in the middle of a delivery.
            delivering = true;
            // The handler may post to this host or read its logs, which would deadlock with the
            // mutex held.
            lock.unlock();
            std::string error = Deliver(message);
            lock.lock();
            delivering = false;
            ++handled;
            if (error.empty()) {
                Remember(delivered, std::move(message));
            } else {
                lastError = std::move(error);
                Remember(dropped, std::move(message));
            }
            changed.notify_all();
        }
    }

    // Empty when the handler took the message.
    static std::string Deliver(const NativeMessage& message) {
        // The shared pointer keeps the handler alive through the call even if SetHandler replaces
        // it meanwhile.
        std::shared_ptr<JavaProxy> handler = DesktopMessaging::Handler();
        if (!handler) return "no message handler is set";
        try {
            const JavaValue args[] = {JavaValue(message.name), JavaValue(message.data)};
            handler->Invoke("onMessage", args);
        } catch (...) { return engine::Debug::ExceptionText(std::current_exception()); }
        return {};
    }
};

DesktopHost::DesktopHost(std::string className)
    : JavaHost(std::move(className)), channel_(std::make_shared<Channel>()) {}

DesktopHost::~DesktopHost() { Shutdown(); }

// Waiting and held messages are discarded without entering the dropped log. A delivery already
// running is waited for, except on its own thread.
void DesktopHost::Shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(channel_->mutex);
        channel_->stopped = true;
        channel_->queue.clear();
        channel_->held.clear();
        // Taken out under the lock, so a second call, such as the destructor's after RetireHost,
        // finds nothing to join. The join itself comes after the lock, which the thread needs in
        // order to finish.
        thread.swap(channel_->thread);
    }
    channel_->changed.notify_all();
    if (!thread.joinable()) return;
    // Stopped on its own callback thread (a delivery dropped the host's last reference): the
    // thread ends by itself once the delivery returns; it holds the channel, not the host.
    if (thread.get_id() == std::this_thread::get_id()) thread.detach();
    else thread.join();
}

// Ignores the hold, which applies only to PostAutomatic.
void DesktopHost::Post(std::string message, std::string data, std::chrono::milliseconds delay) {
    channel_->Enqueue(channel_, NativeMessage{std::move(message), std::move(data)}, delay);
}

void DesktopHost::PostAutomatic(std::string message, std::string data) {
    {
        std::lock_guard lock(channel_->mutex);
        if (channel_->stopped) return;
        if (channel_->hold) {
            channel_->held.push_back(NativeMessage{std::move(message), std::move(data)});
            return;
        }
    }
    // Enqueue takes the same mutex, so the lock above has to end first.
    channel_->Enqueue(channel_, NativeMessage{std::move(message), std::move(data)}, {});
}

void DesktopHost::HoldAutomaticMessages(bool hold) {
    std::lock_guard lock(channel_->mutex);
    // Ending the hold sends nothing by itself: messages already held stay until they are released
    // or discarded.
    channel_->hold = hold;
}

bool DesktopHost::AutomaticMessagesHeld() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->hold;
}

std::vector<NativeMessage> DesktopHost::HeldMessages() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->held;
}

void DesktopHost::ReleaseHeldMessages() {
    std::vector<NativeMessage> held;
    {
        std::lock_guard lock(channel_->mutex);
        held.swap(channel_->held);
    }
    // They keep their order and go behind what is already queued. The hold stays on if it was on,
    // and affects only later messages.
    for (auto& message : held) channel_->Enqueue(channel_, std::move(message), {});
}

void DesktopHost::DiscardHeldMessages() {
    std::lock_guard lock(channel_->mutex);
    channel_->held.clear();
}

void DesktopHost::SetMessageDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(channel_->mutex);
    channel_->messageDelay = delay;
}

std::vector<NativeMessage> DesktopHost::DeliveredMessages() const {
    std::lock_guard lock(channel_->mutex);
    return {channel_->delivered.begin(), channel_->delivered.end()};
}

std::vector<NativeMessage> DesktopHost::DroppedMessages() const {
    std::lock_guard lock(channel_->mutex);
    return {channel_->dropped.begin(), channel_->dropped.end()};
}

std::uint64_t DesktopHost::HandledCount() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->handled;
}

std::string DesktopHost::LastDeliveryError() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->lastError;
}

bool DesktopHost::WaitForIdle(std::chrono::milliseconds timeout) const {
    Channel& channel = *channel_;
    std::unique_lock lock(channel.mutex);
    // Held messages don't count as work, but delayed ones do, so a delay longer than the timeout
    // gives false. Called from this host's own handler it can't succeed while the host runs,
    // because that delivery is still open.
    return channel.changed.wait_for(
        lock, timeout, [&channel] { return channel.stopped || (channel.queue.empty() && !channel.delivering); });
}

// ---- DesktopMessaging ----

std::shared_ptr<JavaProxy> DesktopMessaging::Handler() {
    Messaging& messaging = TheMessaging();
    std::lock_guard lock(messaging.mutex);
    return messaging.handler;
}

std::string DesktopMessaging::HandlerSettings() {
    Messaging& messaging = TheMessaging();
    std::lock_guard lock(messaging.mutex);
    return messaging.settings;
}

int DesktopMessaging::HandlerSetCount() {
    Messaging& messaging = TheMessaging();
    std::lock_guard lock(messaging.mutex);
    return messaging.setCount;
}

void DesktopMessaging::SetHandler(std::string settings, std::shared_ptr<JavaProxy> handler) {
    // Declared outside the locked block so that the old handler is released after the mutex: its
    // destruction may run game code that comes back here.
    std::shared_ptr<JavaProxy> old;
    {
        Messaging& messaging = TheMessaging();
        std::lock_guard lock(messaging.mutex);
        old = std::move(messaging.handler);
        messaging.handler = std::move(handler);
        messaging.settings = std::move(settings);
        // Counts calls, so setting a null handler counts too.
        ++messaging.setCount;
    }
}

std::shared_ptr<DesktopHost> DesktopMessaging::Host(std::string_view className) {
    // Null when the class has no host or one of another type, which WaitForIdle skips.
    return std::dynamic_pointer_cast<DesktopHost>(JavaHosts::Find(className));
}

bool DesktopMessaging::WaitForIdle(std::chrono::milliseconds timeout) {
    // One deadline for the whole search; each host gets what is left of it, and at zero is still
    // checked once.
    const auto deadline = DesktopHost::Clock::now() + timeout;
    std::set<std::string, std::less<>> classes(native_classes::All.begin(), native_classes::All.end());
    for (const auto& [name, configure] : TheSeeds().Configurers()) classes.insert(name);
    // A message delivered by one host may make another host post, so go round until all are
    // idle in one pass.
    for (int round = 0; round < 16; ++round) {
        bool allIdleAtOnce = true;
        for (const auto& name : classes) {
            auto host = Host(name);
            if (!host) continue;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - DesktopHost::Clock::now());
            const std::uint64_t before = host->HandledCount();
            if (!host->WaitForIdle(left.count() > 0 ? left : std::chrono::milliseconds(0))) return false;
            // Say the first host was idle, then the second delivers a message that makes the first
            // post again. The second's count went from 4 to 5, so another pass is made and the
            // first is waited for again.
            if (host->HandledCount() != before) allIdleAtOnce = false;
        }
        if (allIdleAtOnce) return true;
    }
    // After 16 passes that each saw a delivery the answer is false, even with time left.
    return false;
}

// ---- seeding ----

void DesktopHostSeeds::Define(std::string_view className, Configure configure) {
    if (!configure) return;
    auto it = configurers_.find(className);
    if (it == configurers_.end()) it = configurers_.emplace(std::string(className), std::vector<Configure>{}).first;
    // A class may be defined in several places; its configurers run in the order they were added.
    it->second.push_back(std::move(configure));
}

namespace detail {

std::vector<std::shared_ptr<JavaHost>> MakeSeededDesktopHosts() {
    const auto& configurers = TheSeeds().Configurers();
    std::vector<std::shared_ptr<JavaHost>> hosts;
    std::set<std::string, std::less<>> made;
    auto make = [&](std::string_view name) {
        // A name both in the class list and in the seeds gets one host, on its first turn.
        if (!made.emplace(name).second) return;
        auto host = std::make_shared<DesktopHost>(std::string(name));
        // Every plugin answers its version; a host file may give its own.
        host->DefineMethod("GetModuleVersion", [](JavaArgs args) -> JavaValue {
            if (!args.empty()) throw JavaException("GetModuleVersion takes no arguments");
            return std::string("1.0.0-desktop");
        });
        // Runs after the default version method is defined, so that a host file's own definition
        // comes later.
        if (auto it = configurers.find(name); it != configurers.end())
            for (const auto& configure : it->second) configure(*host);
        hosts.push_back(std::move(host));
    };
    for (std::string_view name : native_classes::All) make(name);
    for (const auto& [name, list] : configurers) make(name);
    return hosts;
}

void RetireHost(std::shared_ptr<JavaHost> host) {
    // Stops the thread now and not at destruction, which others holding the host could put off.
    // Hosts of other types are left alone.
    if (auto desktop = std::dynamic_pointer_cast<DesktopHost>(host)) desktop->Shutdown();
}

void ResetDesktopMessaging() {
    // Declared before the lock and so destroyed after it: the handler's last release happens with
    // the mutex free, as in SetHandler.
    std::shared_ptr<JavaProxy> old;
    Messaging& messaging = TheMessaging();
    std::lock_guard lock(messaging.mutex);
    old = std::move(messaging.handler);
    messaging.settings.clear();
    messaging.setCount = 0;
}

bool OnCallbackThread() noexcept { return onCallbackThread; }

}  // namespace detail
}  // namespace engine::android
