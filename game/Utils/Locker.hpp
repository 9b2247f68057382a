#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/Event.hpp"

namespace game {

// Gates one kind of interactivity for any number of independent requesters: locked while at
// least one holds it. The owner switches the gated thing off on `OnLock` and on on `OnUnlock`;
// requesters never know about each other. Requesters are told apart by identity. Locking and
// unlocking belong to the main thread; subscribing to the two events is safe from any thread.
class Locker {
public:
    using LockEvent = base::SharedEvent<>;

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
