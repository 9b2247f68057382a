#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace base {

// Identifies one subscription of an event; 0 never names one.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

class ScopedConnection;

// A lock that does nothing, for events used on one thread only.
struct NoMutex {
    void lock() noexcept {}
    void unlock() noexcept {}
};

// A multicast event. The handler list is replaced as a whole on every add or remove, so a raise
// calls exactly the handlers that were subscribed when it began, even if they change it. The
// handlers run outside the lock, so a handler may subscribe or unsubscribe.
template <class Mutex, class... Args>
class BasicEvent {
public:
    using Handler = std::function<void(Args...)>;

    BasicEvent() : state_(std::make_shared<State>()) {}
    BasicEvent(const BasicEvent&) = delete;
    BasicEvent& operator=(const BasicEvent&) = delete;
    // A moved-from event is empty, not broken.
    BasicEvent(BasicEvent&& other) : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    BasicEvent& operator=(BasicEvent&& other) {
        if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
        return *this;
    }

    EventToken Add(Handler handler) {
        if (!handler) return {};
        std::lock_guard lock(state_->mutex);
        auto next = std::make_shared<List>(*state_->handlers);
        EventToken token{state_->nextId++};
        next->push_back({token, std::move(handler)});
        state_->handlers = std::move(next);
        return token;
    }

    // Removes the subscription of `token`; false when it is not (or no longer) subscribed.
    bool Remove(EventToken token) { return state_->Remove(token); }

    // Subscribes for the lifetime of the returned connection.
    [[nodiscard]] ScopedConnection Connect(Handler handler);

    template <class... A>
    void Raise(A&&... args) const {
        // Held for the whole raise: a handler may replace the list.
        const std::shared_ptr<const List> snapshot = Snapshot();
        for (const auto& entry : *snapshot) entry.handler(args...);
    }

    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

    std::size_t Count() const { return Snapshot()->size(); }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->handlers = std::make_shared<const List>();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    struct State {
        mutable Mutex mutex;
        std::shared_ptr<const List> handlers = std::make_shared<const List>();
        std::uint64_t nextId = 1;

        bool Remove(EventToken token) {
            std::lock_guard lock(mutex);
            const List& current = *handlers;
            for (std::size_t i = 0; i < current.size(); ++i) {
                if (current[i].token != token) continue;
                auto next = std::make_shared<List>();
                next->reserve(current.size() - 1);
                for (std::size_t j = 0; j < current.size(); ++j)
                    if (j != i) next->push_back(current[j]);
                handlers = std::move(next);
                return true;
            }
            return false;
        }
    };

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(state_->mutex);
        return state_->handlers;
    }

    std::shared_ptr<State> state_;
};

// Main-thread only, like the callbacks it carries.
template <class... Args>
using Event = BasicEvent<NoMutex, Args...>;

// Handlers may be added and removed from any thread while one thread raises it.
template <class... Args>
using SharedEvent = BasicEvent<std::mutex, Args...>;

// Removes its subscription when it goes out of scope; harmless if the event is already gone.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (auto fn = std::exchange(disconnect_, {})) fn();
    }
    bool Connected() const noexcept { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class Mutex, class... Args>
ScopedConnection BasicEvent<Mutex, Args...>::Connect(Handler handler) {
    EventToken token = Add(std::move(handler));
    if (!token) return {};
    return ScopedConnection([weak = std::weak_ptr<State>(state_), token] {
        if (auto state = weak.lock()) state->Remove(token);
    });
}

}  // namespace base
