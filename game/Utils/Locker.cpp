#include "game/Utils/Locker.hpp"

#include <utility>

#include "base/Exceptions.hpp"

namespace game {

base::EventToken Locker::LockEvent::Add(Handler handler) {
    if (!handler) return {};
    std::lock_guard lock(_state->mutex);
    auto next = std::make_shared<List>(*_state->handlers);
    const base::EventToken token{_state->nextId++};
    next->push_back({token, std::move(handler)});
    _state->handlers = std::move(next);
    return token;
}

bool Locker::LockEvent::State::Remove(base::EventToken token) {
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

bool Locker::LockEvent::Remove(base::EventToken token) { return _state->Remove(token); }

base::ScopedConnection Locker::LockEvent::Connect(Handler handler) {
    const base::EventToken token = Add(std::move(handler));
    if (!token) return {};
    return base::ScopedConnection([weak = std::weak_ptr<State>(_state), token] {
        if (auto state = weak.lock()) state->Remove(token);
    });
}

void Locker::LockEvent::Raise() const {
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(_state->mutex);
        snapshot = _state->handlers;
    }
    // Called outside the lock: a handler may subscribe or unsubscribe.
    for (const Entry& entry : *snapshot) entry.handler();
}

std::size_t Locker::LockEvent::Count() const {
    std::lock_guard lock(_state->mutex);
    return _state->handlers->size();
}

void Locker::LockEvent::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->handlers = std::make_shared<const List>();
}

Locker::Locker(std::string lockerName) : _name(std::move(lockerName)) {}

void Locker::Lock(const void* requester) {
    if (requester == nullptr) throw base::ArgumentNullException("requester");
    const bool wasEmpty = _lockers.empty();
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
