#pragma once

#include <utility>

#include "game/Utils/Locker.hpp"

namespace game {

// Holds a locker for one requester until released or destroyed, so a routine stopped halfway
// never leaves the lock behind.
class LockScope {
public:
    LockScope(Locker& locker, const void* requester) : _locker(&locker), _requester(requester) {
        _locker->Lock(_requester);
    }
    ~LockScope() { Release(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

    void Release() {
        if (_locker) std::exchange(_locker, nullptr)->Unlock(_requester);
    }

private:
    Locker* _locker;
    const void* _requester;
};

}  // namespace game
