#pragma once

#include <unordered_set>

#include "base/Event.hpp"

namespace game {

// Tells whether the match is at rest: stable while no requester holds it unstable. Main thread.
class GameStateMonitor {
public:
    // Raised with the new stability when it flips.
    base::Event<bool> OnStateChanged;

    bool IsStable() const { return _objects.empty(); }

    void MakeUnstable(const void* requester);
    void RevertToStable(const void* requester);

private:
    std::unordered_set<const void*> _objects;
};

}  // namespace game
