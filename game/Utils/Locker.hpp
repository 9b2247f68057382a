#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Event.hpp"

namespace game {

// Gates one kind of interactivity for any number of independent requesters: locked while at
// least one holds it. The owner switches the gated thing off on `OnLock` and on on `OnUnlock`;
// requesters never know about each other. Requesters are told apart by identity. Locking and
// unlocking belong to the main thread; subscribing to the two events is safe from any thread.
class Locker {
public:
    // An event without arguments whose handler list is swapped whole under a lock, so handlers
    // may be added and removed from any thread while the main thread raises it. A raise calls
    // the handlers subscribed when it began.
    class LockEvent {
    public:
        using Handler = std::function<void()>;

        LockEvent() : _state(std::make_shared<State>()) {}
        LockEvent(const LockEvent&) = delete;
        LockEvent& operator=(const LockEvent&) = delete;

        base::EventToken Add(Handler handler);
        // False when `token` is not (or no longer) subscribed.
        bool Remove(base::EventToken token);
        // Subscribes for the lifetime of the returned connection.
        [[nodiscard]] base::ScopedConnection Connect(Handler handler);
        void Raise() const;
        void operator()() const { Raise(); }
        std::size_t Count() const;
        bool Empty() const { return Count() == 0; }
        void Clear();

    private:
        struct Entry {
            base::EventToken token;
            Handler handler;
        };
        using List = std::vector<Entry>;
        struct State {
            mutable std::mutex mutex;
            std::shared_ptr<const List> handlers = std::make_shared<const List>();
            std::uint64_t nextId = 1;
            bool Remove(base::EventToken token);
        };

        std::shared_ptr<State> _state;
    };

    static constexpr std::string_view Tag = "[Locker]";

    explicit Locker(std::string lockerName);

    // Raised synchronously inside the call, so a handler reading `IsLocked` sees the new state.
    LockEvent OnLock;
    LockEvent OnUnlock;

    const std::string& Name() const { return _name; }
    bool IsLocked() const { return !_lockers.empty(); }

    // A null requester is an argument-null error ("requester") and changes nothing.
    void Lock(const void* requester);
    void Unlock(const void* requester);
    // Empties the set and raises `OnUnlock` even when nobody held it; owners treat an unlock
    // without a lock as harmless.
    void Clear();

private:
    std::string _name;
    std::unordered_set<const void*> _lockers;
};

}  // namespace game
