/*
 * Lock and Unlock raise their event only when the first holder arrives or the last one leaves.
 */
#include "game/Utils/Locker.hpp"

#include <utility>

#include "base/Exceptions.hpp"

namespace game {

Locker::Locker(std::string lockerName) : _name(std::move(lockerName)) {}

void Locker::Lock(const void* requester) {
    if (requester == nullptr) throw base::ArgumentNullException("requester");
    const bool wasEmpty = _lockers.empty();
    // A repeated Lock by one requester adds nothing, so a single Unlock releases it.
    _lockers.insert(requester);
    if (wasEmpty) OnLock.Raise();
}

void Locker::Unlock(const void* requester) {
    if (requester == nullptr) throw base::ArgumentNullException("requester");
    if (_lockers.erase(requester) == 0) return;
    if (_lockers.empty()) OnUnlock.Raise();
}

void Locker::Clear() {
    _lockers.clear();
    OnUnlock.Raise();
}

}  // namespace game
