/*
 * Each requester counts once, and the event is raised only for the first hold and the last
 * release.
 */
#include "game/Utils/GameStateMonitor.hpp"

#include "base/Exceptions.hpp"

namespace game {

void GameStateMonitor::MakeUnstable(const void* requester) {
    if (requester == nullptr) throw base::ArgumentNullException("requester");
    const bool wasStable = IsStable();
    _objects.insert(requester);
    if (wasStable) OnStateChanged.Raise(IsStable());
}

void GameStateMonitor::RevertToStable(const void* requester) {
    if (requester == nullptr) throw base::ArgumentNullException("requester");
    // Without this return, an unknown requester would raise the event while the state was already
    // stable.
    if (_objects.erase(requester) == 0) return;
    if (IsStable()) OnStateChanged.Raise(true);
}

}  // namespace game
