#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// A multicast event. The handler list is replaced as a whole on every add or remove, so a raise
// calls exactly the handlers that were subscribed when it began, even if they change it.
// Main-thread only, like the callbacks it carries.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A moved-from event is empty, not broken.
    Event(Event&& other) : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    Event& operator=(Event&& other) {
        if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
        return *this;
    }

    EventToken Add(Handler handler) {
        if (!handler) return {};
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
        const std::shared_ptr<const List> snapshot = state_->handlers;
        for (const auto& entry : *snapshot) entry.handler(args...);
    }

    template <class... A>
    void operator()(A&&... args) const { Raise(std::forward<A>(args)...); }

    std::size_t Count() const noexcept { return state_->handlers->size(); }
    bool Empty() const noexcept { return state_->handlers->empty(); }
    void Clear() { state_->handlers = std::make_shared<const List>(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    struct State {
        std::shared_ptr<const List> handlers = std::make_shared<const List>();
        std::uint64_t nextId = 1;

        bool Remove(EventToken token) {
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

    std::shared_ptr<State> state_;
};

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

template <class... Args>
ScopedConnection Event<Args...>::Connect(Handler handler) {
    EventToken token = Add(std::move(handler));
    if (!token) return {};
    return ScopedConnection([weak = std::weak_ptr<State>(state_), token] {
        if (auto state = weak.lock()) state->Remove(token);
    });
}

}  // namespace base
